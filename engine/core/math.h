#pragma once
// World units are metres, +y is up, +z is the bow's forward direction and +x is starboard.
// Euler angles are degrees applied z, then x, then y (roll, pitch, yaw), each read in [0, 360).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rp {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr float kPi = 3.14159265358979f;

// The same vector on the water's plane: its height dropped.
inline Vec3 flattened(Vec3 v) { return {v.x, 0, v.z}; }

// Wraps an angle in degrees into [0, 360).
float wrapDegrees(float degrees);
// Signed difference a - b in degrees, in (-180, 180].
float deltaDegrees(float a, float b);
Quat quatFromEulerDegrees(Vec3 euler);
Vec3 eulerDegreesFromQuat(Quat q);
// eulerDegreesFromQuat(q).z alone, for checks that read only the roll.
float rollDegreesFromQuat(Quat q);

}  // namespace rp
