// Stopping and running the race, leaving the level, and the app going away and coming back. The
// race stops and runs only through the time scale.
#include "engine/anim/animator.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/analytics.h"
#include "game/racecontrol/game_manager.h"
#include "game/racecontrol/object_helpers.h"
#include "game/racecontrol/store_keys.h"

namespace rp {

// With rewarded offers on, the counter runs 1, 0, 1, 0 so the advert side can act on every
// other pause; without them it simply counts.
void GameManager::Pause() {
  Runtime& rt = runtime();
  SettingsStore& store = rt.store();
  const int pauses = store.getInt(keys::GamePauseCounter, 0) + 1;
  store.setInt(keys::GamePauseCounter, playerAdsChecker == 1 && pauses >= 2 ? 0 : pauses);
  showObject(minimapRoot, false);
  showObject(PausePanel, true);
  rt.time().setTimeScale(0);
  Analytics::of(rt).logEvent("LevelPauseScreen");
}

void GameManager::Resume() {
  runtime().time().setTimeScale(1);
  showObject(minimapRoot, true);
  showObject(PausePanel, false);
}

// A fresh instance of the level: clock, hits, rings and offers start over; the store carries the
// coins and progress.
void GameManager::restart() {
  Runtime& rt = runtime();
  rt.time().setTimeScale(1);
  startRoutine("Load");
  rt.loadScene(rt.activeScene().buildIndex());
}

// The time scale stays as it is: the next scene's start sets it running.
void GameManager::loadScene(std::string levelName) {
  runtime().loadScene(levelName);
  startRoutine("Load");
}

void GameManager::exitmodeinfo() {
  Animator* prompt = modeInfoPanel ? modeInfoPanel->getComponent<Animator>() : nullptr;
  if (prompt) prompt->SetBool("modinfBool", false);
  Auto_ctrl();
}

void GameManager::activatepanel(GameObject* panel) { showObject(panel, true); }

void GameManager::Deactivatepanel(GameObject* panel) { showObject(panel, false); }

// Escape and P pause and resume, as the HUD's pause and resume buttons do; a gamepad's Start
// plays Escape. A race stopped by an offer or its outcome is left to that panel.
void GameManager::pauseKeys() {
  Input& input = Input::of(runtime());
  if (!input.keyDown(Key::Escape) && !input.keyDown(Key::P)) return;
  if (PausePanel && PausePanel->activeSelf()) {
    Resume();
  } else if (raceRunning()) {
    Pause();
  }
}

bool GameManager::raceRunning() const {
  return runtime().time().timeScale() > 0 && LevelClearAd && LevelFailedAd;
}

void GameManager::ScreenUpright(int upright) {
  if (upright != 0 && raceRunning()) Pause();
}

// Coming back gives the race the time scale it had when the app left: a running race runs on,
// while one stopped behind its pause, offer or outcome panel stays stopped rather than running
// unseen behind the panel.
void GameManager::onApplicationFocus(bool focused) {
  Time& time = runtime().time();
  if (!focused) {
    if (!scaleBeforeBackground_) scaleBeforeBackground_ = time.timeScale();
    time.setTimeScale(0);
    return;
  }
  if (!scaleBeforeBackground_) return;
  time.setTimeScale(*scaleBeforeBackground_);
  scaleBeforeBackground_.reset();
}

// Leaving the scene ends the countdown, the tutorial timers and the stroke routines with it.
void GameManager::onDisable() {
  cancelInvoke();
  stopAllRoutines();
}

}  // namespace rp
