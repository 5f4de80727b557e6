#include "app/bot/novice.h"

#include <algorithm>
#include <cmath>

namespace rp::bot {
namespace {
constexpr double kStroke = 0.13;      // a beginner's tap, kept short of the 0.2 s that turns
constexpr double kGap = 0.07;         // between one thumb lifting and the other coming down
constexpr double kPaddleTurn = 0.2;   // a paddle held this long starts to turn the boat
constexpr float kTurnFrom = 15;       // degrees off before a beginner thinks of turning
constexpr float kSteerFrom = 8;       // with an arrow to hand, sooner
constexpr float kFacingAway = 75;     // this far off, a beginner stops stroking and only turns
constexpr double kShortestHold = 0.06;
constexpr float kSlowest = 20, kFastest = 400;  // the feel never settles outside these
constexpr float kLearnWeight = 0.5f;            // how much one turn changes it
constexpr double kTurnSeen = 0.05;  // a turn held shorter than this past its delay teaches nothing
constexpr float kSwinging = 15;     // degrees a second: the bow is plainly still coming round

constexpr double kComingRound = 1;  // seconds after a turn in which its swing is left to finish

// A new turn waits while the bow is plainly still swinging towards the target from the last one:
// anyone can see it come round. Swinging away, not at all, or still short of the target a while
// after the turn, it is time to turn again.
bool settled(float error, float turnRate, double sinceTurn) {
  return std::abs(turnRate) < kSwinging || error * turnRate < 0 || sinceTurn > kComingRound;
}

// Whether a turn to that side (+1 starboard) has brought the bow round to the target.
bool lined(float error, int toward) { return error * float(toward) <= 0; }
}  // namespace

float headingOf(Vec3 forward) { return glm::degrees(std::atan2(forward.x, forward.z)); }

double TurnFeel::holdFor(float error, double delay) const {
  return delay + std::abs(error) / rate_;
}

void TurnFeel::learn(float swung, double turning) {
  if (turning < kTurnSeen) return;
  const float seen = std::clamp(std::abs(swung) / float(turning), kSlowest, kFastest);
  rate_ += (seen - rate_) * kLearnWeight;
}

void TurnJudge::started(float heading, double now, double delay) {
  judging_ = true;
  from_ = heading;
  turningFrom_ = now + delay;
}

void TurnJudge::released(double now) { releasedAt_ = now; }

// The bow seen a reaction time after the release is where the turn left it.
bool TurnJudge::ready(float heading, double now, double reaction, TurnFeel& feel) {
  if (!judging_) return true;
  if (now - releasedAt_ < reaction) return false;
  judging_ = false;
  feel.learn(deltaDegrees(heading, from_), releasedAt_ - turningFrom_);
  return true;
}

PaddleHold NovicePaddles::press(Side side, double length, double now) {
  side_ = side;
  missed_ = person_->misses();
  until_ = now + length;
  if (missed_) return {};
  return side == Side::Left ? PaddleHold{true, false} : PaddleHold{false, true};
}

PaddleHold NovicePaddles::decide(float error, float heading, float turnRate, double now) {
  const float spread = person_->limits().strokeSpread;
  if (phase_ != Phase::Between) {
    // A turn is let go early once the bow is seen on the line, or past it.
    if (phase_ == Phase::Turning && !missed_ && lined(error, side_ == Side::Left ? 1 : -1))
      until_ = now;
    if (now < until_) {
      if (missed_) return {};
      return side_ == Side::Left ? PaddleHold{true, false} : PaddleHold{false, true};
    }
    if (phase_ == Phase::Turning) judge_.released(now);
    phase_ = Phase::Between;
    until_ = now + kGap * person_->off(spread);
    return {};
  }
  if (now < until_) return {};
  // The left paddle held swings the bow right.
  if (std::abs(error) > kTurnFrom && settled(error, turnRate, judge_.sinceRelease(now)) &&
      judge_.ready(heading, now, person_->limits().reaction, feel_)) {
    phase_ = Phase::Turning;
    const double hold = feel_.holdFor(error, kPaddleTurn) * person_->off(person_->limits().turnSpread);
    nextStroke_ = error > 0 ? Side::Right : Side::Left;
    const PaddleHold held = press(error > 0 ? Side::Left : Side::Right,
                                  std::max(hold, kPaddleTurn + kShortestHold), now);
    if (!missed_) judge_.started(heading, now, kPaddleTurn);  // a missed turn teaches nothing
    return held;
  }
  if (std::abs(error) > kFacingAway) return {};  // no stroke pushes it on the wrong way
  phase_ = Phase::Stroking;
  const Side side = nextStroke_;
  nextStroke_ = otherSide(side);
  return press(side, kStroke * person_->off(spread), now);
}

RaceHold NoviceRace::decide(float error, float heading, float turnRate, double now) {
  const double reaction = person_->limits().reaction;
  if (!race_ && now >= raceRetry_) {
    race_ = !person_->misses();
    raceRetry_ = now + reaction;  // a missed press is seen and tried again
  }
  RaceHold hold{race_, false, false};
  if (steering_ != 0) {
    if (!missed_ && lined(error, steering_)) until_ = now;
    if (now < until_) {
      hold.left = !missed_ && steering_ < 0;
      hold.right = !missed_ && steering_ > 0;
      return hold;
    }
    steering_ = 0;
    judge_.released(now);
  }
  if (std::abs(error) > kSteerFrom && settled(error, turnRate, judge_.sinceRelease(now)) &&
      judge_.ready(heading, now, reaction, feel_)) {
    steering_ = error > 0 ? 1 : -1;
    missed_ = person_->misses();
    const double length = feel_.holdFor(error, 0) * person_->off(person_->limits().turnSpread);
    until_ = now + std::max(length, kShortestHold);
    if (!missed_) judge_.started(heading, now, 0);
    hold.left = !missed_ && steering_ < 0;
    hold.right = !missed_ && steering_ > 0;
  }
  return hold;
}

}  // namespace rp::bot
