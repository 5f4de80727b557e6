/*
 * Pose chains and inverts in glm types, and the toBt and toPose functions carry it to and from
 * Bullet by value.
 */
#pragma once
// Conversions between our glm types and Bullet's, and the small pose type the world syncs with.
#include <btBulletDynamicsCommon.h>

#include "engine/core/math.h"

namespace rp::physics_detail {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 toVec3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Quat's constructor takes w first, btQuaternion's takes it last.
inline Quat toQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

struct Pose {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};

  Pose operator*(const Pose& local) const {
    return {position + rotation * local.position, rotation * local.rotation};
  }
  // Undoes the pose, so p.inverse() * p is the identity: (1, 2, 3) without rotation gives (-1, -2,
  // -3).
  Pose inverse() const {
    Quat inv = glm::inverse(rotation);
    return {inv * -position, inv};
  }
};

inline btTransform toBt(const Pose& p) { return btTransform(toBt(p.rotation), toBt(p.position)); }
inline Pose toPose(const btTransform& t) {
  return {toVec3(t.getOrigin()), toQuat(t.getRotation())};
}

}  // namespace rp::physics_detail
