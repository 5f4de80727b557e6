// The paddle strokes of the race controller. A tap pushes the boat straight; held for 0.2 s it
// becomes a turn away from the paddling side. Alternating sides keeps the full push, repeating a
// side halves it, and on a well-aligned heading in open levels the push alternates between full
// and a reduced value so that a steady rhythm does not run away.
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "game/paddling/boat.h"
#include "game/racecontrol/game_manager.h"

namespace rp {
namespace {
constexpr float kTurnDelay = 0.2f;    // how long a press must be held to become a turn
constexpr float kDriftReopen = 1.0f;  // the river takes over this long after a release
constexpr float kCoast = 0.4f;        // a released stroke in a race keeps a little way on
constexpr float kAlignedLimit = 35;   // heading error under which the alternation applies

void setDrive(boat* b, float v, float h) {
  if (!b) return;
  b->v = v;
  b->h = h;
}
}  // namespace

void GameManager::setPaddleFlag(const char* flag, bool value) {
  if (boat) boat->SetBool(flag, value);
}

// The push of the first stroke on a side: the boat's base push, except on a straight heading in
// open water, where every second such stroke gets the reduced aligned push.
void GameManager::firstStrokeGain() {
  if (!boatScript) return;
  float& gain = boatScript->accellerateSpeed;
  gain = btaccelespeed;
  if (racemode || rivercrossmode) return;
  if (boatScript->resultAngle >= kAlignedLimit) return;
  if (Anglecounter == 1) {
    gain = dividedAnglespeed;
    Anglecounter = 0;
  } else if (Anglecounter == 0) {
    dividedAnglespeed = gain * 0.5f + (boatScript->Maxspeed <= 15 ? 5.0f : 7.0f);
    Anglecounter = 1;
  }
}

// Steps every press shares, whichever side: the splash, the other side's count reset, the
// carry-over of a turn made on the other side, a pending gain dip, and the drift gate.
void GameManager::beginStroke(AudioSource* sound, int& otherSideCount, bool& otherSideTurned,
                              const char* carryOverRoutine) {
  playIfSet(sound);
  otherSideCount = 0;
  if (otherSideTurned) {
    startRoutine(carryOverRoutine);
    otherSideTurned = false;
  }
  if (isInvoking("lowtorque")) {
    cancelInvoke("lowtorque");
    startRoutine("incraesespeed");
  }
  presssbtn = true;
  // A press within a second of the last release keeps the river from taking over.
  if (isInvoking("moveplyrtrue")) {
    cancelInvoke("moveplyrtrue");
    if (boatScript) boatScript->canmoveplayerB = false;
  }
}

// Sets the stroke's flag and drive for the paddling direction and schedules its turn. False when
// the press changes no drive: no direction is set, or this side is already turning.
bool GameManager::driveStroke(const char* frontFlag, const char* reverseFlag, bool turning,
                              const char* turnCall) {
  if (!forward && !backward) return false;
  setPaddleFlag(forward ? frontFlag : reverseFlag, true);
  if (turning) return false;
  invoke(turnCall, kTurnDelay);
  setDrive(boatScript, forward ? 1.0f : -1.0f, 0);
  return true;
}

void GameManager::Rightpadle() {
  beginStroke(boatScript ? boatScript->Rightsplashsound : nullptr, SpeedCounterLeft, boollcounter,
              "lowtorqueleft");
  if (speedcounterRight == 1) {
    if (boatScript) {
      boatScript->accellerateSpeed *= 0.5f;  // half of the push in force
      speeddivid2 = boatScript->accellerateSpeed;
    }
    speedcounterRight = 2;
    ++tutrlcounter;
  } else if (speedcounterRight == 2) {
    if (boatScript) boatScript->accellerateSpeed = speeddivid2;
  } else if (speedcounterRight == 0) {
    firstStrokeGain();
    speedcounterRight = 1;
    if (booltuttext) rightPressTutorialStep();
  }
  if (!driveStroke("FrontRight", "ReverseRight", rightturning, "startrightturning")) return;
  if (tutrlcounter >= 3 && tutrlcounter <= 6 && RightNextBool) rightbool = true;
}

void GameManager::Leftpadle() {
  beginStroke(boatScript ? boatScript->Lefttsplashsound : nullptr, speedcounterRight,
              boolrcounter, "lowtorqueright");
  if (SpeedCounterLeft == 1) {
    // The left side halves the boat's base push rather than the push in force.
    if (boatScript) {
      boatScript->accellerateSpeed = boatScript->Maxspeed * 0.5f;
      speeddivid2 = boatScript->accellerateSpeed;
    }
    SpeedCounterLeft = 2;
  } else if (SpeedCounterLeft == 2) {
    if (boatScript) boatScript->accellerateSpeed = speeddivid2;
  } else if (SpeedCounterLeft == 0) {
    firstStrokeGain();
    SpeedCounterLeft = 1;
    if (booltuttext) leftPressTutorialStep();
  }
  if (!driveStroke("FrontLeft", "Reverseleft", leftturning, "startleftturning")) return;
  if (tutrlcounter >= 3 && tutrlcounter <= 6 && LeftNextBool) leftbool = true;
}

void GameManager::cancelRightpadle() {
  rightbool = false;
  setPaddleFlag("Idle", true);
  if (forward) {
    setPaddleFlag("FrontRight", false);
  } else if (backward) {
    setPaddleFlag("ReverseRight", false);
  }
  invoke("moveplyrtrue", kDriftReopen);
  setDrive(boatScript, racemode ? (backward ? -kCoast : kCoast) : 0, 0);
  presssbtn = false;
  cancelInvoke("startrightturning");
  rightturning = false;
}

void GameManager::cancelLeftpadle() {
  leftbool = false;
  setPaddleFlag("Idle", true);
  if (forward) {
    setPaddleFlag("FrontLeft", false);
  } else if (backward) {
    setPaddleFlag("Reverseleft", false);
  }
  invoke("moveplyrtrue", kDriftReopen);
  setDrive(boatScript, racemode ? (backward ? -kCoast : kCoast) : 0, 0);
  presssbtn = false;
  cancelInvoke("startleftturning");
  leftturning = false;
}

// A held stroke turns the bow away from its side going forward, towards it backing up. With both
// paddles held the later write wins: the left one forward, the right one backing up.
void GameManager::turnPhase() {
  if (!boatScript) return;
  ::rp::boat& b = *boatScript;
  const float keepWay = Straigtspeedinturing ? 0.5f : 0.0f;
  if (forward) {
    if (rightturning) {
      b.v = keepWay;
      b.h = -1.5f;
      boolrcounter = true;
    }
    if (leftturning) {
      b.v = keepWay;
      b.h = 1.5f;
      boollcounter = true;
    }
  } else if (backward) {
    if (leftturning) {
      b.v = 0;
      b.h = -0.8f;
    }
    if (rightturning) {
      b.v = 0;
      b.h = 0.8f;
    }
  }
}

void GameManager::moveplyrtrue() {
  if (boatScript) boatScript->canmoveplayerB = true;
}

void GameManager::lowtorque() { startRoutine("lowspeed"); }

// The paddle rests; "Idle" itself is never lowered, the stroke flags override it.
void GameManager::idletruepadle() {
  setPaddleFlag("Idle", true);
  setPaddleFlag("FrontRight", false);
  setPaddleFlag("FrontLeft", false);
  setPaddleFlag("ReverseRight", false);
  setPaddleFlag("Reverseleft", false);
}

}  // namespace rp
