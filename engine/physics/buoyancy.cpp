/*
 * Each fixed update adds one upward acceleration and one righting torque to the Rigidbody that
 * start looked up. With no body, or a kinematic or disabled one, it does nothing.
 */
#include "engine/physics/buoyancy.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace rp {

RP_REGISTER(Buoyancy)

void Buoyancy::reflect(Reflect<Buoyancy>& r) {
  r.field("waterHeight", &Buoyancy::waterHeight)
      .field("stiffness", &Buoyancy::stiffness)
      .field("damping", &Buoyancy::damping)
      .field("rightingStiffness", &Buoyancy::rightingStiffness)
      .field("rightingDamping", &Buoyancy::rightingDamping);
}

void Buoyancy::start() { body_ = gameObject().getComponent<Rigidbody>(); }

// Gravity is cancelled in full at depth 0, so a still body rests there. With gravity 10 and the
// default stiffness 30, a still body 0.5 above the surface gets 10 - 15, clamped to 0.
float Buoyancy::liftAcceleration(float depth, float verticalSpeed, float gravity) const {
  return std::max(0.0f, gravity + stiffness * depth - damping * verticalSpeed);
}

void Buoyancy::fixedUpdate() {
  if (!body_ || body_->isKinematic || !body_->enabled()) return;
  const float gravity = body_->useGravity ? -PhysicsWorld::of(runtime()).gravity().y : 0;
  const float depth = waterHeight - body_->position().y;
  body_->AddForce(kUp * liftAcceleration(depth, body_->velocity.y, gravity),
                  ForceMode::Acceleration);
  // The axis that turns the body's up toward the world's up, scaled by the sine of the tilt.
  const Vec3 up = body_->rotation() * kUp;
  const Vec3 tilt = glm::cross(up, kUp);
  const Vec3 spin = body_->angularVelocity;
  // Takes out the spin about the world's up, so the damping leaves yaw alone.
  const Vec3 tiltRate = spin - kUp * glm::dot(spin, kUp);
  body_->AddTorque(tilt * rightingStiffness - tiltRate * rightingDamping, ForceMode::Acceleration);
}

}  // namespace rp
