#include "engine/core/time.h"

#include <algorithm>

namespace rp {

void Time::beginFrame(float realDelta) {
  ++frame_;
  unscaledDelta_ = std::clamp(realDelta, 0.0f, maxDelta_);
  realClock_ += unscaledDelta_;
  delta_ = unscaledDelta_ * timeScale_;
  clock_ += delta_;
  accumulator_ += delta_;
}

bool Time::takeFixedStep() {
  // A small tolerance so that 1/60 s frames against 0.02 s steps do not lose a step to rounding.
  if (accumulator_ + 1e-7 < fixedStep_) return false;
  accumulator_ -= fixedStep_;
  if (accumulator_ < 0) accumulator_ = 0;
  return true;
}

}  // namespace rp
