#include "app/bot/steering.h"

#include <cmath>

namespace rp::bot {

float bearingError(Vec3 position, Vec3 forward, Vec3 target) {
  const Vec3 to = target - position;
  if (to.x == 0 && to.z == 0) return 0;
  const float bow = glm::degrees(std::atan2(forward.x, forward.z));
  const float wanted = glm::degrees(std::atan2(to.x, to.z));
  return deltaDegrees(wanted, bow);
}

PaddleHold PaddleSteering::holding(Side side) const {
  return side == Side::Left ? PaddleHold{true, false} : PaddleHold{false, true};
}

PaddleHold PaddleSteering::decide(float error, float turnRate, double now) {
  const float ahead = error - turnRate * tuning_.lead;
  if (phase_ == Phase::Turning) {
    // The left paddle swings the bow right: hold until the bow has come round.
    const float remaining = side_ == Side::Left ? ahead : -ahead;
    if (remaining > tuning_.turnStop) return holding(side_);
    nextTap_ = otherSide(side_);
    phase_ = Phase::Between;
    return {};
  }
  if (phase_ == Phase::Tapping) {
    if (now - since_ < tuning_.tap) return holding(side_);
    nextTap_ = otherSide(side_);
    phase_ = Phase::Between;
  }
  // Between strokes: the next one turns or pushes. Letting go of one paddle and taking the other
  // in the same frame keeps the push going.
  since_ = now;
  if (std::abs(ahead) > tuning_.turnStart) {
    phase_ = Phase::Turning;
    side_ = ahead > 0 ? Side::Left : Side::Right;
  } else {
    phase_ = Phase::Tapping;
    side_ = nextTap_;
  }
  return holding(side_);
}

RaceHold RaceSteering::decide(float error, float turnRate) {
  const float ahead = error - turnRate * tuning_.lead;
  if (steering_ != 0 && ahead * float(steering_) < tuning_.steerStop) steering_ = 0;
  if (steering_ == 0 && std::abs(ahead) > tuning_.steerStart) steering_ = ahead > 0 ? 1 : -1;
  return {true, steering_<0, steering_> 0};
}

bool StuckWatch::stuck(float speed, float turnRate, float dt) {
  const bool still = speed < tuning_.slowest && std::abs(turnRate) < tuning_.stillest;
  still_ = still ? still_ + dt : 0;
  return still_ >= tuning_.patience;
}

}  // namespace rp::bot
