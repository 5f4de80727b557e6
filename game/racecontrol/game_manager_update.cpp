// The race controller's per-frame loop: the rewarded-video result, the race clock and its
// time-out offer, then the HUD and the paddling steps, in that order.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/runtime.h"
#include "engine/ui/text.h"
#include "game/paddling/boat.h"
#include "game/racecontrol/game_manager.h"
#include "game/racecontrol/object_helpers.h"
#include "game/racecontrol/store_keys.h"

namespace rp {
namespace {
constexpr float kExtension = 40;  // seconds a watched video adds once the clock has run out
constexpr int kRestoredHits = 3;

// At least two digits, the sign in front: -5 shows as "-05".
std::string twoDigits(int value) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", std::abs(value));
  return (value < 0 ? "-" : "") + std::string(digits);
}
}  // namespace

void GameManager::update() {
  pauseKeys();
  tutorialFrameSteps();
  rewardedResult();
  raceClock();
  timeOutCheck();
  tutorialMessageTrigger();
  cubetranformchng();
  sensitivitycontrol();
  speedDisplay();
  turnPhase();
  raceButtonAnimation();
  feedbackFrame();
  if (!LevelFailedAd) showFailReason();  // a hazard may name itself after the failure
}

// The advert component answers through the store; the level acts on the answer here, once.
void GameManager::rewardedResult() {
  SettingsStore& store = runtime().store();
  const int result = store.getInt(keys::RewardWacthed, 0);
  if (result == 1) {
    if (rewardcounter == 1) {
      timer = kExtension;
      showObject(rewardpanel, false);
      timerewardOnce = true;
      rewardbool = false;
    } else if (rewardcounter == 2 && boatScript) {
      boatScript->counthits = kRestoredHits;
      if (boatScript->HitsText) boatScript->HitsText->text = std::to_string(kRestoredHits);
      showObject(boatScript->rewardpanelHits, false);
      boatScript->bolOncereward = true;
    }
    runtime().time().setTimeScale(1);
    store.setInt(keys::RewardWacthed, 0);
  } else if (result == 2) {
    if (failReason.empty()) failReason = rewardcounter == 2 ? kFailHits : kFailTime;
    LevelFailed();
    // The failure panel replaces the offer that could not be served.
    if (rewardcounter == 1) showObject(rewardpanel, false);
    if (rewardcounter == 2 && boatScript) showObject(boatScript->rewardpanelHits, false);
    store.setInt(keys::RewardWacthed, 0);
  }
}

// Game time, so a paused race stops the clock.
void GameManager::raceClock() {
  if (!booltimestart || timer == 0) return;
  const float left = timer - runtime().time().delta();
  const int whole = int(left);
  seconds = whole % 60;
  minutes = whole / 60;
  timer = left;
  if (TimeShow) TimeShow->text = twoDigits(minutes) + ":" + twoDigits(seconds);
}

// Runs whether the clock runs or not; the failure itself acts only once.
void GameManager::timeOutCheck() {
  if (timer > 0) return;
  if (playerAdsChecker != 1 || (!rewardbool && timerewardOnce)) {
    if (LevelFailedAd) failReason = kFailTime;
    LevelFailed();
    return;
  }
  if (rewardbool) return;
  if (rewardpanel && !(LevelFailedPanel && LevelFailedPanel->activeInHierarchy()))
    showObject(rewardpanel, true);
  rewardbool = true;
  runtime().time().setTimeScale(0);
}

void GameManager::rewardYES_Onclick() {
  if (playerAdsChecker != 1) return;
  runtime().store().setInt(keys::RewardAdCallDB, 1);
  rewardcounter = 1;
}

void GameManager::rewardNO_Onclick() {
  if (LevelFailedAd) failReason = kFailTime;
  LevelFailed();
  showObject(rewardpanel, false);
}

}  // namespace rp
