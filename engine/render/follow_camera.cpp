/*
 * Moves its object once per late update, either jumping to the chase pose or easing toward it.
 * SetTarget and a fresh find by tag ask for the jump through snapNext_, which Snap clears once it
 * has a target. desiredPosition and lookPoint dereference the target, so findTarget must have
 * succeeded before them.
 */
#include "engine/render/follow_camera.h"

#include <cmath>

#include "engine/core/runtime.h"

namespace rp {

RP_REGISTER(FollowCamera)

void FollowCamera::reflect(Reflect<FollowCamera>& r) {
  r.field("target", &FollowCamera::target)
      .field("targetTag", &FollowCamera::targetTag)
      .field("distance", &FollowCamera::distance)
      .field("height", &FollowCamera::height)
      .field("lookAhead", &FollowCamera::lookAhead)
      .field("lookHeight", &FollowCamera::lookHeight)
      .field("positionDamping", &FollowCamera::positionDamping)
      .field("rotationDamping", &FollowCamera::rotationDamping)
      .op("SetTarget", &FollowCamera::SetTarget)
      .op("Snap", &FollowCamera::Snap);
}

void FollowCamera::SetTarget(GameObject* object) {
  target = object;
  snapNext_ = true;
}

void FollowCamera::Snap() {
  // Without a target the flag stays as it was, so a pending jump waits until one is found.
  if (!findTarget()) return;
  transform().setPosition(desiredPosition());
  transform().lookAt(lookPoint());
  snapNext_ = false;
}

bool FollowCamera::findTarget() {
  // Dropped before use; the tag search below can replace it in the same call.
  if (target && target->destroyed()) target = nullptr;
  if (!target && !targetTag.empty()) {
    target = runtime().findWithTag(targetTag);
    snapNext_ = snapNext_ || target;
  }
  return target != nullptr;
}

Vec3 FollowCamera::desiredPosition() const {
  Vec3 forward = target->transform().forward();
  forward.y = 0;
  // A target pointing straight up or down has no level heading, and normalizing a zero vector
  // would give NaN.
  forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : kForward;
  return target->transform().position() - forward * distance + kUp * height;
}

Vec3 FollowCamera::lookPoint() const {
  Vec3 forward = target->transform().forward();
  forward.y = 0;
  forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : kForward;
  return target->transform().position() + forward * lookAhead + kUp * lookHeight;
}

void FollowCamera::lateUpdate() {
  if (!findTarget()) return;
  if (snapNext_) return Snap();
  float dt = runtime().time().delta();
  if (dt <= 0) return;
  // Exponential easing does not depend on the frame rate.
  float move = 1 - std::exp(-positionDamping * dt);
  // At damping 6 and a 1/60 s frame this is 1 - e^-0.1, about 0.095 of the remaining turn; a long
  // frame approaches 1 without overshooting.
  float turn = 1 - std::exp(-rotationDamping * dt);
  Transform& t = transform();
  Vec3 position = glm::mix(t.position(), desiredPosition(), move);
  // Measured from the eased position, where the camera will stand this frame.
  Vec3 look = lookPoint() - position;
  if (glm::length(look) < 1e-4f) return t.setPosition(position);
  Quat wanted = glm::quatLookAtLH(glm::normalize(look), kUp);
  t.setPositionAndRotation(position, glm::slerp(t.rotation(), wanted, turn));
}

}  // namespace rp
