#include "engine/core/time.h"

#include <algorithm>

namespace rp {

void Time::setTimeScale(float scale) {
  timeScale_ = scale > 0 ? std::min(scale, kMostTimeScale) : 0;  // NaN, too, is a pause
}

void Time::beginFrame(float realDelta) {
  ++frame_;
  unscaledDelta_ = realDelta > 0 ? std::min(realDelta, maxDelta_) : 0;
  realClock_ += unscaledDelta_;
  delta_ = std::min(unscaledDelta_ * timeScale_, kMostStepTimePerFrame);
  clock_ += delta_;
  accumulator_ += delta_;
}

void Time::carryOn(const Carried& from) {
  clock_ = from.clock;
  realClock_ = from.realClock;
  accumulator_ = from.accumulator;
  frame_ = from.frame;
  setTimeScale(from.timeScale);
}

bool Time::takeFixedStep() {
  // A small tolerance so that 1/60 s frames against 0.02 s steps do not lose a step to rounding.
  if (accumulator_ + 1e-7 < fixedStep_) return false;
  accumulator_ -= fixedStep_;
  if (accumulator_ < 0) accumulator_ = 0;
  return true;
}

}  // namespace rp
