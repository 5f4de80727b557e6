// The two control schemes, the direction toggle and the turn sensitivity. The manual scheme is
// the two paddles (game_manager_strokes.cpp); the automatic scheme is one held race button that
// drives at half a stroke's push while the game animates the paddle, plus two steering buttons.
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/paddling/boat.h"
#include "game/racecontrol/game_manager.h"
#include "game/racecontrol/object_helpers.h"
#include "game/racecontrol/store_keys.h"

namespace rp {
namespace {
constexpr float kRaceDrive = 0.5f;
constexpr float kSteer = 2;  // stronger than a held paddle's 1.5: the race button keeps driving
}  // namespace

void GameManager::racebtn() {
  if (boatScript && boatScript->Rightsplashsound) boatScript->Rightsplashsound->Play();
  presssbtn = true;
  if (isInvoking("moveplyrtrue")) {
    cancelInvoke("moveplyrtrue");
    if (boatScript) boatScript->canmoveplayerB = false;
  }
  if (boatScript) boatScript->accellerateSpeed = btaccelespeed;
  animstart = true;
  if (boatScript) boatScript->accellerateSpeed = boatScript->Maxspeed;
  firstStrokeGain();
  if (!boatScript) return;
  if (forward) {
    boatScript->v = kRaceDrive;
  } else if (backward) {
    boatScript->v = -kRaceDrive;
  }
}

// No coasting here, unlike a released paddle: the race button is the whole drive.
void GameManager::racebuttonUp() {
  animstart = false;
  if (boatScript) boatScript->v = 0;
  invoke("moveplyrtrue", 1.0f);
  if (forward) {
    setPaddleFlag("FrontRight", false);
    setPaddleFlag("FrontLeft", false);
  } else if (backward) {
    setPaddleFlag("ReverseRight", false);
    setPaddleFlag("Reverseleft", false);
  }
  invoke("idletruepadle", 1.5f);
}

// The last step of every frame: while the race button is held the paddle keeps stroking and the
// river never takes over.
void GameManager::raceButtonAnimation() {
  if (!animstart) return;
  startRoutine("padle_left_right");
  if (boatScript) boatScript->canmoveplayerB = false;
}

// Steering shows the stroke of the opposite paddle, the one that would turn the bow that way.
void GameManager::RightbuttonDown() {
  if (forward) {
    setTurn(boatScript, kSteer);
    setPaddleFlag("FrontLeft", true);
  } else if (backward) {
    setTurn(boatScript, -kSteer);
    setPaddleFlag("Reverseleft", true);
  }
}

void GameManager::Leftbuttondown() {
  if (forward) {
    setTurn(boatScript, -kSteer);
    setPaddleFlag("FrontRight", true);
  } else if (backward) {
    setTurn(boatScript, kSteer);
    setPaddleFlag("ReverseRight", true);
  }
}

void GameManager::RightbuttonUp() {
  setTurn(boatScript, 0);
  if (forward) {
    setPaddleFlag("FrontLeft", false);
  } else if (backward) {
    setPaddleFlag("Reverseleft", false);
  }
  setPaddleFlag("Idle", true);
}

void GameManager::LeftbuttonUp() {
  setTurn(boatScript, 0);
  if (forward) {
    setPaddleFlag("FrontRight", false);
  } else if (backward) {
    setPaddleFlag("ReverseRight", false);
  }
  setPaddleFlag("Idle", true);
}

// The new direction applies from the next stroke or release; the boat's inputs stay as they are.
void GameManager::farwardRevaerse() {
  if (counterfarrev == 0) {
    if (farRevimage) farRevimage->sprite = Backsprite;
    forward = false;
    backward = true;
    counterfarrev = 1;
    if (booltuttext) {
      showObject(forwdtxttutr, true);
      showObject(bakwrdtxttutr, false);
    }
  } else if (counterfarrev == 1) {
    if (farRevimage) farRevimage->sprite = farsprite;
    backward = false;
    forward = true;
    counterfarrev = 0;
    if (booltuttext) {
      showObject(forwdtxttutr, false);
      showObject(bakwrdtxttutr, true);
    }
  }
}

void GameManager::Auto_ctrl() {
  runtime().store().setInt(keys::Controls, 0);
  showSchemeButtons(0);
  showSchemeSwitch(0);
  if (booltuttext) {
    showObject(btnrightbordor, false);
    showObject(RightHand, false);
    enableComponent(rightfasttxt, false);
  }
}

void GameManager::Manual_ctrl() {
  SettingsStore& store = runtime().store();
  store.setInt(keys::Controls, 1);
  showSchemeButtons(1);
  showSchemeSwitch(1);
  if (booltuttext) {
    showObject(btnrightbordor, true);
    showObject(RightHand, true);
    enableComponent(rightfasttxt, true);
  }
  // A player who has never had the tutorial gets it the moment they take up the paddles.
  if (store.getInt(keys::TutorialEnd, 0) == 0) tutorialSetup();
}

// Only the stored choice: the HUD follows at the next race start.
void GameManager::ChangeControlLvl2() { runtime().store().setInt(keys::Controls, 1); }

void GameManager::sensitivitycontrol() {
  if (!boatScript) return;
  const int step = runtime().store().getInt(keys::GearSlider, 0);
  // Steps 1 to 5 run from 150 to 450; anything else keeps the boat's own turn speed.
  if (step >= 1 && step <= 5) boatScript->turnSpeed = 75.0f + 75.0f * float(step);
}

}  // namespace rp
