#include "engine/render/view_drift.h"

#include <cmath>

#include "engine/render/scene_view.h"

namespace rp {

namespace {

// The angle of the turn between two views, from one rotation undone by the other (the views'
// common mirroring cancels out): its sine from the skew part, its cosine from the trace, so a
// small turn is not lost to rounding.
float turnDegrees(const Mat4& from, const Mat4& to) {
  const glm::mat3 turn = glm::transpose(glm::mat3(from)) * glm::mat3(to);
  const Vec3 skew(turn[1][2] - turn[2][1], turn[2][0] - turn[0][2], turn[0][1] - turn[1][0]);
  const float cosine = (turn[0][0] + turn[1][1] + turn[2][2] - 1) * 0.5f;
  return glm::degrees(std::atan2(glm::length(skew) * 0.5f, cosine));
}

}  // namespace

bool driftsSlowly(const ViewParams& from, const ViewParams& to, double seconds) {
  if (seconds <= 0 || from.projection != to.projection) return false;
  const float s = float(seconds);
  return turnDegrees(from.view, to.view) <= kDriftDegreesPerSecond * s &&
         glm::length(to.eye - from.eye) <= kDriftMetresPerSecond * s;
}

}  // namespace rp
