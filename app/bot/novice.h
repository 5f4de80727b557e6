#pragma once
// The novice's hands: the same buttons as the expert's, pressed as a beginner presses them.
// Strokes come in an uneven rhythm, a tap now and then misses its button, and a turn is held for
// as long as the person guesses it needs (the guess is off both ways and learnt only from how
// the last turns came out), or until the bow is seen on the line. Every decision works from a sighting that is already a reaction
// time old, and none of them looks ahead.
#include "app/bot/person.h"
#include "app/bot/steering.h"

namespace rp::bot {

// Degrees from the boat's +z axis, seen from above, positive to starboard.
float headingOf(Vec3 forward);

// How fast a held turn swings the bow, as the novice has come to feel it.
class TurnFeel {
 public:
  // Seconds to hold for `error` degrees, when the controls need `delay` before they turn.
  double holdFor(float error, double delay) const;
  // A turn held `turning` seconds beyond its delay swung the bow `swung` degrees.
  void learn(float swung, double turning);
  float rate() const { return rate_; }

 private:
  float rate_ = 120;  // a beginner's first guess, in degrees a second
};

// Keeps a turn's outcome in mind until it can be seen, then teaches the feel with it.
class TurnJudge {
 public:
  void started(float heading, double now, double delay);
  void released(double now);
  // Whether a new turn may be planned: the last one has been seen through.
  bool ready(float heading, double now, double reaction, TurnFeel& feel);
  double sinceRelease(double now) const { return now - releasedAt_; }

 private:
  bool judging_ = false;
  float from_ = 0;
  double turningFrom_ = 0, releasedAt_ = 0;
};

// The manual scheme: alternating taps, and a held paddle to turn.
class NovicePaddles {
 public:
  explicit NovicePaddles(Person& person) : person_(&person) {}
  PaddleHold decide(float error, float heading, float turnRate, double now);

 private:
  enum class Phase { Between, Stroking, Turning };
  PaddleHold press(Side side, double length, double now);

  Person* person_;
  TurnFeel feel_;
  TurnJudge judge_;
  Phase phase_ = Phase::Between;
  Side side_ = Side::Right;
  Side nextStroke_ = Side::Right;
  bool missed_ = false;
  double until_ = 0;
};

// The automatic scheme: the RACE button held down, an arrow held for a guessed while to turn.
class NoviceRace {
 public:
  explicit NoviceRace(Person& person) : person_(&person) {}
  RaceHold decide(float error, float heading, float turnRate, double now);

 private:
  Person* person_;
  TurnFeel feel_;
  TurnJudge judge_;
  bool race_ = false;
  double raceRetry_ = 0;
  int steering_ = 0;  // -1 left, 0 none, +1 right
  bool missed_ = false;
  double until_ = 0;
};

}  // namespace rp::bot
