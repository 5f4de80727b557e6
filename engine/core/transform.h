#pragma once
// Position, rotation and scale of a scene object, local to its parent. The world matrix and
// rotation are kept from the last time they were asked for and worked out again only after this
// transform, one above it or the parent itself changed.
#include <cstdint>

#include "engine/core/math.h"

namespace rp {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return eulerDegreesFromQuat(localRotation_); }
  void setLocalPosition(Vec3 p);
  void setLocalRotation(Quat q);
  void setLocalScale(Vec3 s);
  void setLocalEulerAngles(Vec3 e) { setLocalRotation(quatFromEulerDegrees(e)); }

  // Read on every step by the physics and the steering: kept up to date here, worked out again
  // only after something changed.
  Vec3 position() const {
    if (worldStale_) refreshWorld();
    return worldPosition_;
  }
  Quat rotation() const {
    if (worldStale_) refreshWorld();
    return worldRotation_;
  }
  Vec3 eulerAngles() const { return eulerDegreesFromQuat(rotation()); }
  Vec3 lossyScale() const {
    if (worldStale_) refreshWorld();
    return worldScale_;
  }
  void setPosition(Vec3 world);
  void setRotation(Quat world);
  void setEulerAngles(Vec3 e) { setRotation(quatFromEulerDegrees(e)); }
  void setPositionAndRotation(Vec3 world, Quat rotation);

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  Mat4 localToWorld() const;
  Mat4 worldToLocal() const;
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(Vec3 world) const {
    return glm::inverse(rotation()) * world;
  }
  void translate(Vec3 world) { setPosition(position() + world); }
  void rotate(Vec3 localEulerDegrees);  // about the object's own axes
  void rotate(Quat localTurn) { setLocalRotation(localRotation_ * localTurn); }
  void lookAt(Vec3 worldTarget, Vec3 up = kUp);

  // Grows on every change of this transform; the physics world compares it to notice that a
  // component moved a body directly.
  uint32_t version() const { return version_; }

  // The object moved to another parent: its world values, and those below it, are out of date.
  void parentChanged() { markWorldStale(); }

 private:
  void touched() {
    ++version_;
    markWorldStale();
  }
  void markWorldStale();
  void refreshWorld() const;
  void refreshMatrix() const;
  Mat4 localMatrix() const;
  // True when this transform's world values are its local ones: it has no parent, or the
  // parent's world is the identity (below plain grouping objects). Its pose is then read and
  // set without multiplying matrices or undoing the parents.
  bool worldIsLocal() const;

  GameObject& owner_;
  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};
  uint32_t version_ = 0;
  // Below a stale transform every transform is stale too, so marking stops at one that is.
  mutable bool worldStale_ = true;
  // A transform whose world is its local one builds its matrix only when the matrix itself is
  // asked for: most moving objects are only ever asked where they are and which way they face.
  mutable bool matrixStale_ = true;
  // The world pose is exactly the identity, so the children's world is their local one.
  mutable bool worldIsIdentity_ = true;
  mutable Mat4 world_{1};
  mutable Vec3 worldPosition_{0};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable Vec3 worldScale_{1};
};

}  // namespace rp
