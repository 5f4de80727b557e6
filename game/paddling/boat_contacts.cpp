// What the boat touches: the course's trigger volumes move the river target, advance the rings
// and hold the drift back; solid contacts hold the drift back and, at speed, cost one of the
// boat's hits. With none left the race is lost, or once per race the player may watch a video
// for three more.
#include <algorithm>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/course/waterturbinfailed.h"
#include "game/paddling/boat.h"
#include "game/paddling/player.h"
#include "game/racecontrol/game_manager.h"
#include "game/racecontrol/object_helpers.h"
#include "game/racecontrol/store_keys.h"

namespace rp {
namespace {
constexpr float kDriftReopenDelay = 1.0f;
constexpr float kHitSpeed = 1.0f;     // contacts at this speed or slower cost nothing
constexpr float kHitCooldown = 0.5f;  // contacts closer together than this count once
// A boat scraping along a bank loses touch with it for a physics step now and then; touching
// the same thing again this soon is the same scrape, not a new knock.
constexpr double kRegrip = 0.1;

void listen(GameObject* buttonObject, boat& self, const char* op) {
  Button* button = buttonObject ? buttonObject->getComponent<Button>() : nullptr;
  if (!button) return;
  CallBinding call;
  call.object = &self.gameObject();
  call.component = &self;
  call.op = op;
  button->onClick.push_back(call);
}
}  // namespace

void boat::onTriggerEnter(const Contact& contact) {
  const std::string& tag = contact.otherTag;
  // The hazard ends the race on its own, before or after this; the failure panel says why.
  if (contact.other && contact.other->getComponent<waterturbinfailed>() && gamemanagerScript &&
      gamemanagerScript->failReason.empty())
    gamemanagerScript->failReason = kFailHazard;
  if (tag == "stopplayer") canmoveplayerA = false;
  if (tag == "ring") {
    if (gamemanagerScript) gamemanagerScript->ringsgenerator();
    playIfSet(CheckpointSound);
  }
  if (!playerscript) return;
  if (tag == "targettriger") {
    moveTargetOnto(playerscript->target1);
  } else if (tag == "targettriger1") {
    moveTargetOnto(playerscript->target2);
  } else if (tag == "targettriger2") {
    moveTargetOnto(playerscript->target3);
  }
}

void boat::moveTargetOnto(GameObject* point) {
  if (Target && point) Target->transform().setPosition(point->transform().position());
}

void boat::onTriggerStay(const Contact& contact) {
  if (contact.otherTag == "stopplayer") canmoveplayerA = false;
}

void boat::onTriggerExit(const Contact&) { invoke("exitmoveplayer", kDriftReopenDelay); }

void boat::onCollisionEnter(const Contact& contact) {
  if (contact.otherTag == "ignore") return;
  canmoveplayerA = false;
  if (contact.otherCollider == lastLeft_ && runtime().time().clock() - lastLeftAt_ <= kRegrip)
    return;
  if (impactSpeed(contact) <= kHitSpeed) return;
  if (gamemanagerScript && gamemanagerScript->booltuttext) return;  // tutorial races are free
  hits();
  playIfSet(Tavrohit);
}

// Contacts are reported after the physics step, when a head-on crash has already stopped the
// boat: its velocity then reads near zero although it struck at full speed. The speed the two
// met at is kept with the contact, so the faster of the two readings is the boat's speed at the
// hit, and a boat that grazes along a bank and keeps its pace is judged by its pace.
float boat::impactSpeed(const Contact& contact) const {
  const float now = rbody ? glm::length(rbody->velocity) : 0;
  return std::max(now, glm::length(contact.relativeVelocity));
}

void boat::onCollisionStay(const Contact& contact) {
  if (contact.otherTag != "ignore") canmoveplayerA = false;
}

void boat::onCollisionExit(const Contact& contact) {
  lastLeft_ = contact.otherCollider;
  lastLeftAt_ = runtime().time().clock();
  invoke("exitmoveplayer", kDriftReopenDelay);
}

// The cool-down holds back counting only; a hit with none left acts at once.
void boat::hits() {
  if (counthits <= 0) {
    outOfHits();
    return;
  }
  if (hitsdelay) return;
  --counthits;
  if (HitsText) HitsText->text = std::to_string(counthits);
  hitsdelay = true;
  invoke("HitsBoolTrue", kHitCooldown);
  if (gamemanagerScript) gamemanagerScript->hitFeedback(counthits);
}

void boat::outOfHits() {
  GameManager* gm = gamemanagerScript;
  if (!gm) return;
  const bool failsNow = gm->playerAdsChecker != 1 || bolOncereward;
  if (failsNow && gm->LevelFailedAd) gm->failReason = kFailHits;
  if (gm->playerAdsChecker != 1) {
    gm->LevelFailed();
  } else if (bolOncereward) {
    gm->LevelFailed();
    showObject(rewardpanelHits, false);
  } else if (rewardpanelHits) {
    // A failure already on screen keeps the offer out of sight; the game stops all the same.
    if (!(gm->LevelFailedPanel && gm->LevelFailedPanel->activeInHierarchy()))
      showObject(rewardpanelHits, true);
    runtime().time().setTimeScale(0);
  }
}

void boat::getrewardbtn() {
  Runtime& rt = runtime();
  rewardpanelHits = rt.find("/HudCanvas/Reward Panel hits");
  BtnYes = rt.find("/HudCanvas/Reward Panel hits/btnYes");
  BtnNo = rt.find("/HudCanvas/Reward Panel hits/BtnNO");
  listen(BtnYes, *this, "rewardYES_Onclick");
  listen(BtnNo, *this, "rewardNO_Onclick");
  showObject(rewardpanelHits, false);
}

// The panel stays up and the race stays stopped until the advert's answer arrives; the race
// controller's frame grants the hits.
void boat::rewardYES_Onclick() {
  if (!gamemanagerScript || gamemanagerScript->playerAdsChecker != 1) return;
  runtime().store().setInt(keys::RewardAdCallDB, 1);
  gamemanagerScript->rewardcounter = 2;
}

void boat::rewardNO_Onclick() {
  if (gamemanagerScript && gamemanagerScript->LevelFailedAd)
    gamemanagerScript->failReason = kFailHits;
  if (gamemanagerScript) gamemanagerScript->LevelFailed();
  showObject(rewardpanelHits, false);
}

}  // namespace rp
