#pragma once
// Small pieces of path following shared by the course's moving objects.
#include <optional>

#include "engine/core/math.h"

namespace rp {

// x + (y - x)·t with t held to 0…1, so a long frame never overshoots the goal.
float lerpClamped(float x, float y, float t);

// The point `maxStep` along the straight line from `from` to `to`, never past `to`.
Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep);

// The rotation about the vertical alone that turns +z toward `direction` seen from above; none
// when the direction has no horizontal part (the goal is right here, above or below), because a
// heading toward nowhere would snap the object to face north.
std::optional<Quat> headingAlong(Vec3 direction);

}  // namespace rp
