/*
 * Exposes the boat's fields and button operations to reflection and, at start, finds what it works
 * with: the player, the game manager, two tagged objects, its own rigid body and the hit counter's
 * text. The game manager and the counter may be absent, and start() allows for both.
 * getrewardbtn() is called last, once these references have been looked up.
 */
#include "game/paddling/boat.h"

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/text.h"
#include "game/paddling/player.h"
#include "game/racecontrol/game_manager.h"

namespace rp {

RP_REGISTER(boat)

void boat::reflect(Reflect<boat>& r) {
  // The strings are the names reflection knows the members by, separate from the C++ names:
  // rightWasHeld and leftWasHeld drop the trailing underscore of their members. Renaming a member
  // therefore need not change its string.
  r.field("checkcollision", &boat::checkcollision)
      .field("turnSpeed", &boat::turnSpeed)
      .field("accellerateSpeed", &boat::accellerateSpeed)
      .field("h", &boat::h)
      .field("v", &boat::v)
      .field("Maxspeed", &boat::Maxspeed)
      .field("Lcounter", &boat::Lcounter)
      .field("Rcounter", &boat::Rcounter)
      .field("cmrachngcounter", &boat::cmrachngcounter)
      .field("Target", &boat::Target)
      .field("Speed", &boat::Speed)
      .field("moveplayer", &boat::moveplayer)
      .field("gamemanagerScript", &boat::gamemanagerScript)
      .field("padle", &boat::padle)
      .field("rbodyvalue", &boat::rbodyvalue)
      .field("rbody", &boat::rbody)
      .field("cubeforcheckYaxis", &boat::cubeforcheckYaxis)
      .field("resultAngle", &boat::resultAngle)
      .field("resultangleZ", &boat::resultangleZ)
      .field("angle", &boat::angle)
      .field("frontCamPosition", &boat::frontCamPosition)
      .field("BackCamPosition", &boat::BackCamPosition)
      .field("HitsText", &boat::HitsText)
      .field("counthits", &boat::counthits)
      .field("canmoveplayerA", &boat::canmoveplayerA)
      .field("canmoveplayerB", &boat::canmoveplayerB)
      .field("playerscript", &boat::playerscript)
      .field("hitsdelay", &boat::hitsdelay)
      .field("boolCRlevel", &boat::boolCRlevel)
      .field("Tavrohit", &boat::Tavrohit)
      .field("CheckpointSound", &boat::CheckpointSound)
      .field("Rightsplashsound", &boat::Rightsplashsound)
      .field("Lefttsplashsound", &boat::Lefttsplashsound)
      .field("boolrewardpanel", &boat::boolrewardpanel)
      .field("bolOncereward", &boat::bolOncereward)
      .field("rewardpanelHits", &boat::rewardpanelHits)
      .field("BtnYes", &boat::BtnYes)
      .field("BtnNo", &boat::BtnNo)
      .field("rightWasHeld", &boat::rightWasHeld_)
      .field("leftWasHeld", &boat::leftWasHeld_)
      .op("checkPlayerAngle", &boat::checkPlayerAngle)
      .op("moveplayertrue", &boat::moveplayertrue)
      .op("exitmoveplayer", &boat::exitmoveplayer)
      .op("hits", &boat::hits)
      .op("HitsBoolTrue", &boat::HitsBoolTrue)
      .op("getrewardbtn", &boat::getrewardbtn)
      .op("rewardYES_Onclick", &boat::rewardYES_Onclick)
      .op("rewardNO_Onclick", &boat::rewardNO_Onclick);
}

void boat::start() {
  Runtime& rt = runtime();
  // The lookups here overwrite fields that are also reflected, so a value given to playerscript,
  // Target, rbody, gamemanagerScript or cubeforcheckYaxis before start() does not last.
  playerscript = rt.findObjectOfType<Player>();
  Target = rt.findWithTag("Target");
  rbody = gameObject().getComponent<Rigidbody>();
  gamemanagerScript = rt.findObjectOfType<GameManager>();
  cubeforcheckYaxis = rt.findWithTag("anglecheck");
  // Tutorial runs show their own HUD in place of the hit counter.
  if (!gamemanagerScript || !gamemanagerScript->booltuttext) {
    // Reached without a game manager too, which counts as an ordinary run. The lookup goes by
    // path, so renaming or moving an object along it leaves HitsText null and the counter's text
    // unset.
    GameObject* counter = rt.find("/HudCanvas/Hitsimage/HitsText");
    HitsText = counter ? counter->getComponent<Text>() : nullptr;
    // The opening text is a literal and is not read from counthits, so changing one does not
    // change the other.
    if (HitsText) HitsText->text = "5";
  }
  getrewardbtn();
}

}  // namespace rp
