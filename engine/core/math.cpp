#include "engine/core/math.h"

#include <cmath>

namespace rp {

float wrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  // fmod of a tiny negative value can round up to exactly 360.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

float deltaDegrees(float a, float b) {
  float d = wrapDegrees(a - b);
  return d > 180.0f ? d - 360.0f : d;
}

Quat quatFromEulerDegrees(Vec3 euler) {
  Vec3 r = glm::radians(euler);
  // A log's roll turns about x alone; the other two turns would be exact identities.
  if (euler.y == 0 && euler.z == 0) return glm::normalize(glm::angleAxis(r.x, kRight));
  Quat qx = glm::angleAxis(r.x, kRight);
  Quat qy = glm::angleAxis(r.y, kUp);
  Quat qz = glm::angleAxis(r.z, kForward);
  return glm::normalize(qy * qx * qz);
}

namespace {
// Turns within this of straight up or down count as pitched straight: yaw and roll then turn
// about the same axis, and all of it is kept in yaw.
constexpr float kStraightPitchSine = 0.99999f;

// m = Ry * Rx * Rz; glm matrices are indexed [column][row].
glm::mat3 eulerMatrix(Quat q) { return glm::mat3_cast(glm::normalize(q)); }
float pitchSine(const glm::mat3& m) { return glm::clamp(-m[2][1], -1.0f, 1.0f); }
}  // namespace

Vec3 eulerDegreesFromQuat(Quat q) {
  const glm::mat3 m = eulerMatrix(q);
  float sx = pitchSine(m);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < kStraightPitchSine) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  Vec3 deg = glm::degrees(Vec3(x, y, z));
  return {wrapDegrees(deg.x), wrapDegrees(deg.y), wrapDegrees(deg.z)};
}

// The same roll as above, bit for bit, without the pitch and yaw it does not need.
float rollDegreesFromQuat(Quat q) {
  const glm::mat3 m = eulerMatrix(q);
  if (!(std::abs(pitchSine(m)) < kStraightPitchSine)) return 0;
  return wrapDegrees(glm::degrees(std::atan2(m[0][1], m[1][1])));
}

}  // namespace rp
