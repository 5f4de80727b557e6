#pragma once
// The autopilot's hands: given how far the bow points off the next route point, which buttons to
// hold. Nothing here touches the game; the run loop turns the answers into presses.
//
// Angles are degrees, positive to starboard: an error of +30 means the point lies 30 degrees to
// the right of the bow, a turn rate of +20 means the bow swings right at 20 degrees a second.
#include "engine/core/math.h"

namespace rp::bot {

// Signed angle from the bow to `target`, seen from above.
float bearingError(Vec3 position, Vec3 forward, Vec3 target);

enum class Side { Left, Right };
inline Side otherSide(Side s) { return s == Side::Left ? Side::Right : Side::Left; }

struct PaddleHold {
  bool left = false;
  bool right = false;
  bool operator==(const PaddleHold&) const = default;
};

// The manual scheme. On heading it strokes left, right, left... with short taps, the rhythm that
// keeps the full push; well off heading it holds the paddle on the far side of the turn (a held
// left paddle swings the bow right) until the bow is about to line up, then strokes on from the
// other side.
class PaddleSteering {
 public:
  struct Tuning {
    float tap = 0.15f;     // a stroke shorter than the game's 0.2 s turn delay
    float turnStart = 14;  // error that calls for a turn
    float turnStop = 3;    // error at which a turn lets go
    float lead = 0.3f;     // seconds of the present swing counted ahead
  };

  PaddleSteering() = default;
  explicit PaddleSteering(Tuning tuning) : tuning_(tuning) {}
  // What to hold from now on; `now` is game time in seconds.
  PaddleHold decide(float error, float turnRate, double now);

 private:
  enum class Phase { Between, Tapping, Turning };
  PaddleHold holding(Side side) const;

  Tuning tuning_;
  Phase phase_ = Phase::Between;
  Side side_ = Side::Right;     // the paddle held while tapping or turning
  Side nextTap_ = Side::Right;  // strokes alternate from here
  double since_ = 0;
};

struct RaceHold {
  bool race = false;
  bool left = false;
  bool right = false;
  bool operator==(const RaceHold&) const = default;
};

// The automatic scheme: the race button held throughout, a steering button held while the bow
// is off line, let go as it is about to line up.
class RaceSteering {
 public:
  struct Tuning {
    float steerStart = 4;
    float steerStop = 1;
    float lead = 0.25f;
  };

  RaceSteering() = default;
  explicit RaceSteering(Tuning tuning) : tuning_(tuning) {}
  RaceHold decide(float error, float turnRate);

 private:
  Tuning tuning_;
  int steering_ = 0;  // -1 left, 0 none, +1 right
};

// Tells a boat that is pinned (against a log, a bank or another boat) from one that is merely
// slow: barely moving and barely turning for a while although it is being driven.
class StuckWatch {
 public:
  struct Tuning {
    float slowest = 0.5f;   // speed below which the boat is not getting anywhere
    float stillest = 20;    // degrees a second below which it is not turning either
    float patience = 1.5f;  // seconds of both before it counts as stuck
  };

  StuckWatch() = default;
  explicit StuckWatch(Tuning tuning) : tuning_(tuning) {}
  bool stuck(float speed, float turnRate, float dt);
  void reset() { still_ = 0; }

 private:
  Tuning tuning_;
  float still_ = 0;
};

}  // namespace rp::bot
