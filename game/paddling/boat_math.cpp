#include "game/paddling/boat_math.h"

#include <cmath>

namespace rp::boatmath {

float angleError(float a, float b) { return std::fabs(deltaDegrees(a, b)); }

Vec3 moveTowards(Vec3 from, Vec3 target, float maxStep) {
  Vec3 gap = target - from;
  float distance = glm::length(gap);
  if (distance <= maxStep || distance == 0) return target;
  return from + gap / distance * maxStep;
}

void relayKey(bool down, bool up, bool held, bool& wasHeld, const std::function<void()>& press,
              const std::function<void()>& release) {
  if (!down) {
    if (up) release();
  } else {
    if (up && wasHeld) release();  // let go of the old stroke, then a new press
    press();
    if (up && !held) release();  // a tap inside the frame
  }
  wasHeld = held;
}

}  // namespace rp::boatmath
