/*
 * Gathers the pushes, spins and moves asked of a body into one pending record, leaving its
 * velocity and pose alone until the physics step consumes that record. Relative and at-position
 * calls are first turned into world-axis vectors, then share the same two accumulators as the
 * plain ones. Enabling joins the physics world; disabling leaves it and drops whatever was still
 * waiting.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"

namespace rp {

RP_REGISTER(Rigidbody)
void Rigidbody::reflect(Reflect<Rigidbody>& r) {
  r.field("mass", &Rigidbody::mass)
      .field("drag", &Rigidbody::drag)
      .field("angularDrag", &Rigidbody::angularDrag)
      .field("maxAngularVelocity", &Rigidbody::maxAngularVelocity)
      .field("useGravity", &Rigidbody::useGravity)
      .field("isKinematic", &Rigidbody::isKinematic)
      .field("centerOfMass", &Rigidbody::centerOfMass)
      .field("constraints", &Rigidbody::constraints)
      .field("velocity", &Rigidbody::velocity)
      .field("angularVelocity", &Rigidbody::angularVelocity)
      .op("RemoveConstraints", &Rigidbody::RemoveConstraints);
}

void Rigidbody::onEnable() { PhysicsWorld::of(runtime()).add(*this); }

void Rigidbody::onDisable() {
  if (auto* world = runtime().service<PhysicsWorld>()) world->remove(*this);
  // Otherwise forces added before disabling would act in the first step after the body is enabled
  // again.
  pending_ = {};
  lastForce_ = lastTorque_ = Vec3(0);
}

bool Rigidbody::probeExtra(std::string_view name, nlohmann::json& out) const {
  // Any other name returns false and leaves out untouched.
  const Vec3* v = name == "lastForce" ? &lastForce_ : name == "lastTorque" ? &lastTorque_ : nullptr;
  if (!v) return false;
  out = nlohmann::json::array({v->x, v->y, v->z});
  return true;
}

// Sums are kept per mode because modes differ in whether mass and step length count.
void Rigidbody::addLinear(Vec3 v, ForceMode mode) {
  pending_.any = true;
  switch (mode) {
    case ForceMode::Force:
      pending_.force += v;
      break;
    case ForceMode::Acceleration:
      pending_.acceleration += v;
      break;
    case ForceMode::Impulse:
      pending_.impulse += v;
      break;
    case ForceMode::VelocityChange:
      pending_.velocityChange += v;
      break;
  }
}

void Rigidbody::addAngular(Vec3 v, ForceMode mode) {
  pending_.any = true;
  switch (mode) {
    case ForceMode::Force:
      pending_.torque += v;
      break;
    case ForceMode::Acceleration:
      pending_.angularAcceleration += v;
      break;
    case ForceMode::Impulse:
      pending_.angularImpulse += v;
      break;
    case ForceMode::VelocityChange:
      pending_.angularVelocityChange += v;
      break;
  }
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) { addLinear(force, mode); }
void Rigidbody::AddRelativeForce(Vec3 force, ForceMode mode) {
  // The rotation is read at the call, so turning the body before the step does not redirect this
  // push.
  addLinear(rotation() * force, mode);
}
void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) { addAngular(torque, mode); }
void Rigidbody::AddRelativeTorque(Vec3 torque, ForceMode mode) {
  addAngular(rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPosition, ForceMode mode) {
  addLinear(force, mode);
  // Force 10 along z, applied 2 along x from the centre of mass, adds torque (0, -20, 0); through
  // the centre it adds none.
  addAngular(glm::cross(worldPosition - worldCenterOfMass(), force), mode);
}

void Rigidbody::MovePosition(Vec3 position) {
  pending_.any = true;
  // The last target before the step wins, whereas forces add up.
  pending_.movePosition = position;
}
void Rigidbody::MoveRotation(Quat rotation) {
  pending_.any = true;
  pending_.moveRotation = glm::normalize(rotation);
}

Vec3 Rigidbody::position() const { return transform().position(); }
Quat Rigidbody::rotation() const { return transform().rotation(); }
// The object's scale does not enter here.
Vec3 Rigidbody::worldCenterOfMass() const { return position() + rotation() * centerOfMass; }

}  // namespace rp
