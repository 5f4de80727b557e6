// Short staged routines that shape the push and the turn after particular stroke patterns, and
// the paddle animation that the race button runs on its own. Every wait is in game time, so a
// paused race holds them.
#include "game/paddling/boat.h"
#include "game/racecontrol/game_manager.h"

namespace rp {
namespace {
void setGain(boat* b, float gain) {
  if (b) b->accellerateSpeed = gain;
}
float baseGain(const boat* b) { return b ? b->Maxspeed : 0; }
}  // namespace

// After a forward right turn the next left stroke carries the left yaw on for a moment, so the
// bow does not snap straight the instant the player changes sides.
Routine GameManager::lowtorqueright() {
  co_await wait(0.6f);
  setTurn(boatScript, -3);
  co_await wait(0.1f);
  setTurn(boatScript, 0);
}

Routine GameManager::lowtorqueleft() {
  co_await wait(0.6f);
  setTurn(boatScript, 3);
  co_await wait(0.1f);
  setTurn(boatScript, 0);
}

Routine GameManager::incraesespeed() {
  setGain(boatScript, baseGain(boatScript));
  co_await wait(0.5f);
  setGain(boatScript, 12);
  co_await wait(1.0f);
  setGain(boatScript, 8);
}

Routine GameManager::lowspeed() {
  setGain(boatScript, baseGain(boatScript) * 0.5f);
  co_await wait(0.05f);
  setGain(boatScript, 7);
  co_await wait(0.05f);
  setGain(boatScript, 4);
}

// One right-then-left stroke animation; the race button starts one every frame it is held.
Routine GameManager::padle_left_right() {
  if (forward) {
    setPaddleFlag("FrontRight", true);
    co_await wait(1.0f);
    setPaddleFlag("FrontLeft", true);
  } else if (backward) {
    setPaddleFlag("ReverseRight", true);
    co_await wait(1.0f);
    setPaddleFlag("Reverseleft", true);
  }
}

Routine GameManager::stopAcc() {
  co_await wait(0.1f);
  if (!presssbtn) co_return;
  cancelRightpadle();
  cancelLeftpadle();
}

}  // namespace rp
