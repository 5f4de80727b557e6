#pragma once
// A rigid body simulated by the physics world. The colliders on its object and on child objects
// without a rigid body of their own make up its shape. Its fields are the designer's tuning
// (mass, drag, constraints) and its live state (velocity); forces added between two physics
// steps act in the next one.
//
// Placing the object directly (setting its transform's position or rotation) teleports the
// body, keeping its velocity, so components that move a boat by hand every frame work. After
// every step the simulated pose is written back to the transform.
#include <optional>

#include "engine/core/reflect.h"
#include "engine/physics/rigidbody_constraints.h"

namespace rp {

namespace physics_detail {
struct WorldImpl;
}

// How an added force acts: Force (newtons over the step), Acceleration (over the step, mass
// ignored), Impulse (at once), VelocityChange (at once, mass ignored).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
  RP_COMPONENT(Rigidbody)

 public:
  float mass = 1;
  // Damping of linear and angular velocity per second: each step multiplies the velocity by
  // 1 / (1 + drag × step), so a constant push a settles at a speed of a / drag.
  float drag = 0;
  float angularDrag = 0.05f;
  // Spinning faster than this (radians per second) is clipped; turning torques are large.
  float maxAngularVelocity = 7;
  bool useGravity = true;
  // Moved only by the game (transform or MovePosition), never by forces or contacts.
  bool isKinematic = false;
  // In the object's own axes, from its origin.
  Vec3 centerOfMass{0};
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  // World axes; read and write. Writes on frozen axes are dropped.
  Vec3 velocity{0};
  Vec3 angularVelocity{0};

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vec3 force, Vec3 worldPosition, ForceMode mode = ForceMode::Force);
  // Kinematic bodies travel to the target during the next step, pushing what is in the way;
  // other bodies are placed there (a teleport).
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);
  void RemoveConstraints() { constraints = RigidbodyConstraints::None; }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 worldCenterOfMass() const;

  // What the game added for the last physics step, as the force and torque that acted over it
  // (world axes; impulses and velocity changes spread over the step).
  Vec3 lastForce() const { return lastForce_; }
  Vec3 lastTorque() const { return lastTorque_; }

  void onEnable() override;
  void onDisable() override;
  bool probeExtra(std::string_view name, nlohmann::json& out) const override;

 private:
  friend struct physics_detail::WorldImpl;

  // Accumulated between steps, consumed by the next one.
  struct Pending {
    Vec3 force{0}, acceleration{0}, torque{0}, angularAcceleration{0};
    Vec3 impulse{0}, velocityChange{0}, angularImpulse{0}, angularVelocityChange{0};
    std::optional<Vec3> movePosition;
    std::optional<Quat> moveRotation;
    bool any = false;
  };
  void addLinear(Vec3 v, ForceMode mode);
  void addAngular(Vec3 v, ForceMode mode);

  Pending pending_;
  Vec3 lastForce_{0}, lastTorque_{0};
};

}  // namespace rp
