/*
 * Angle and step arithmetic for the boat's motion.
 */
#include "game/paddling/boat_math.h"

#include <cmath>

namespace rp::boatmath {

float angleError(float a, float b) { return std::fabs(deltaDegrees(a, b)); }

Vec3 moveTowards(Vec3 from, Vec3 target, float maxStep) {
  Vec3 gap = target - from;
  float distance = glm::length(gap);
  // A zero gap must not reach the division below, even with a negative step.
  if (distance <= maxStep || distance == 0) return target;
  return from + gap / distance * maxStep;
}

}  // namespace rp::boatmath
