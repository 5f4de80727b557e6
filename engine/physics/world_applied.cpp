// What the game added to each body for a step, kept as the forces and torques that acted over it
// so that a scenario can weigh a push against what caused it. Impulses and velocity changes act
// at once; over a step of dt they are the force that would have done the same.
#include "engine/physics/rigidbody.h"
#include "engine/physics/world_impl.h"

namespace rp::physics_detail {

void WorldImpl::closeStep(BodyRecord& b, float dt) {
  Rigidbody& rb = *b.rb;
  const Rigidbody::Pending& p = rb.pending_;
  if (!p.any) {
    rb.lastForce_ = rb.lastTorque_ = Vec3(0);
    return;
  }
  const float mass = rb.mass;
  rb.lastForce_ = p.force + p.acceleration * mass + (p.impulse + p.velocityChange * mass) / dt;
  rb.lastTorque_ = p.torque + p.angularImpulse / dt;
  // Angular accelerations and velocity changes turn into torques through the body's inertia.
  const Vec3 spin = p.angularAcceleration + p.angularVelocityChange / dt;
  if (spin != Vec3(0) && b.bt && b.bt->getInvInertiaTensorWorld().determinant() != 0)
    rb.lastTorque_ += toVec3(b.bt->getInvInertiaTensorWorld().inverse() * toBt(spin));
  rb.pending_ = {};
}

}  // namespace rp::physics_detail
