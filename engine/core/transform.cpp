#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"

namespace rp {

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

void Transform::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  touched();
}
void Transform::setLocalRotation(Quat q) {
  localRotation_ = glm::normalize(q);
  touched();
}
void Transform::setLocalScale(Vec3 s) {
  localScale_ = s;
  touched();
}

void Transform::markWorldStale() {
  if (worldStale_) return;
  worldStale_ = true;
  for (auto& child : owner_.children()) child->transform().markWorldStale();
}

void Transform::refreshWorld() const {
  if (!worldIsLocal()) {
    const Transform* p = parent();
    world_ = p->localToWorld() * localMatrix();
    matrixStale_ = false;
    worldPosition_ = Vec3(world_[3]);
    worldRotation_ = p->rotation() * localRotation_;
    worldScale_ = p->lossyScale() * localScale_;
    worldIsIdentity_ = world_ == Mat4(1) && worldRotation_ == Quat(1, 0, 0, 0) &&
                       worldScale_ == Vec3(1);
  } else {
    matrixStale_ = true;
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
    // An exact unit rotation and scale make an exact identity rotation block, so the local
    // values alone say whether the matrix would be the identity.
    worldIsIdentity_ = localPosition_ == Vec3(0) && localRotation_ == Quat(1, 0, 0, 0) &&
                       localScale_ == Vec3(1);
  }
  worldStale_ = false;
}

void Transform::refreshMatrix() const {
  world_ = localMatrix();
  matrixStale_ = false;
}

Mat4 Transform::localMatrix() const {
  // T * R * S written out: the rotation's columns scaled, the position as the last column.
  Mat4 local(glm::mat3_cast(localRotation_));
  local[0] *= localScale_.x;
  local[1] *= localScale_.y;
  local[2] *= localScale_.z;
  local[3] = Vec4(localPosition_, 1);
  return local;
}

bool Transform::worldIsLocal() const {
  // The parent is worked out here too, so that a later change above it reaches this transform.
  const Transform* p = parent();
  if (!p) return true;
  if (p->worldStale_) p->refreshWorld();
  return p->worldIsIdentity_;
}

Mat4 Transform::localToWorld() const {
  if (worldStale_) refreshWorld();
  if (matrixStale_) refreshMatrix();
  return world_;
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::transformPoint(Vec3 local) const { return Vec3(localToWorld() * Vec4(local, 1)); }

// Undoes each level's scale, rotation and offset from the root down: no matrix inverse.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  Transform* p = parent();
  Vec3 inParent = p ? p->inverseTransformPoint(world) : world;
  return (glm::inverse(localRotation_) * (inParent - localPosition_)) / localScale_;
}

void Transform::setPosition(Vec3 world) {
  setLocalPosition(worldIsLocal() ? world : parent()->inverseTransformPoint(world));
}

void Transform::setRotation(Quat world) {
  setLocalRotation(worldIsLocal() ? world : glm::inverse(parent()->rotation()) * world);
}

// Both at once count as one change: the transforms below are marked out of date once.
void Transform::setPositionAndRotation(Vec3 world, Quat rotation) {
  if (worldIsLocal()) {
    localPosition_ = world;
    localRotation_ = glm::normalize(rotation);
  } else {
    const Transform* p = parent();
    localPosition_ = p->inverseTransformPoint(world);
    localRotation_ = glm::normalize(glm::inverse(p->rotation()) * rotation);
  }
  touched();
}

void Transform::rotate(Vec3 localEulerDegrees) {
  rotate(quatFromEulerDegrees(localEulerDegrees));
}

void Transform::lookAt(Vec3 worldTarget, Vec3 up) {
  Vec3 dir = worldTarget - position();
  if (glm::dot(dir, dir) < 1e-12f) return;
  dir = glm::normalize(dir);
  // glm's quatLookAt points -z at the target; our forward is +z.
  Vec3 refUp = std::abs(glm::dot(dir, up)) > 0.9999f ? kForward : up;
  setRotation(glm::quatLookAtLH(dir, refUp));
}

}  // namespace rp
