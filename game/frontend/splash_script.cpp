/*
 * Starts two things together when enabled: a routine that turns the spinner on, and a delayed call
 * that loads the menu scene. The load runs on its own timer and does not wait for the routine.
 */
#include "game/frontend/splash_script.h"

#include "engine/core/runtime.h"
#include "engine/platform/loading_spinner.h"

namespace rp {

RP_REGISTER(SplashScript)

void SplashScript::reflect(Reflect<SplashScript>& r) {
  r.routine("Load", &SplashScript::Load).op("LevelLoadCall", &SplashScript::LevelLoadCall);
}

void startLoadingIndicator(Runtime& rt) {
  LoadingSpinner& spinner = LoadingSpinner::of(rt);
  spinner.setStyle(LoadingSpinner::kSmallInverted);
  spinner.start();
}

void SplashScript::onEnable() {
  startRoutine("Load");
  invoke("LevelLoadCall", kMenuDelay);
}

Routine SplashScript::Load() {
  startLoadingIndicator(runtime());
  co_await wait(0);
}

void SplashScript::LevelLoadCall() { runtime().loadScene(kMenuBuildIndex); }

}  // namespace rp
