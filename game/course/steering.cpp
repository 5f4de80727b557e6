/*
 * Stateless helpers that absorb awkward input, such as negative steps and vertical directions.
 */
#include "game/course/steering.h"

#include <algorithm>
#include <cmath>

namespace rp {

float lerpClamped(float x, float y, float t) { return x + (y - x) * glm::clamp(t, 0.0f, 1.0f); }

Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
  maxStep = std::max(maxStep, 0.0f);  // a negative speed stands still rather than backing off
  const Vec3 gap = to - from;
  const float distance = glm::length(gap);
  // Catches a zero gap before the division below; a gap of 10 with a step of 2.5 scales by 0.25.
  if (distance <= maxStep || distance <= 0.0f) return to;
  return from + gap * (maxStep / distance);
}

std::optional<Quat> headingAlong(Vec3 direction) {
  if (direction.x * direction.x + direction.z * direction.z < 1e-12f) return std::nullopt;
  // Taking x before z measures from +z, so +x gives 90 degrees.
  return glm::angleAxis(std::atan2(direction.x, direction.z), kUp);
}

}  // namespace rp
