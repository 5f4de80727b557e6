/*
 * Registers a component that exposes its drift targets, speed and links by name, and fills the
 * three targets when it starts.
 */
#include "game/paddling/player.h"

#include "engine/core/runtime.h"
#include "game/paddling/boat.h"
#include "game/racecontrol/game_manager.h"

namespace rp {

RP_REGISTER(Player)

void Player::reflect(Reflect<Player>& r) {
  r.field("target1", &Player::target1)
      .field("target2", &Player::target2)
      .field("target3", &Player::target3)
      .field("Speed", &Player::Speed)
      .field("moveplayer", &Player::moveplayer)
      .field("gamemanagerScript", &Player::gamemanagerScript)
      .field("Targetss", &Player::Targetss)
      .field("targetcounter", &Player::targetcounter)
      .field("boatscript", &Player::boatscript)
      .op("targetasign", &Player::targetasign);
}

// The tag look-ups overwrite whatever the reflected fields put in target1 to target3; Targetss and
// the script links keep their values.
void Player::start() {
  Runtime& rt = runtime();
  target1 = rt.findWithTag("Targetpos");
  target2 = rt.findWithTag("Targetpos2");
  target3 = rt.findWithTag("Targetpos3");
}

}  // namespace rp
