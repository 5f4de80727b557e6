#pragma once
// The rigid-body world of the running scenes, on Bullet: one per runtime. The runtime steps it
// once per fixed step, after every component's fixed update:
//   1 colliders and bodies that were enabled, disabled or edited are brought in; transforms that
//     components set since the last step teleport their bodies and move static colliders;
//   2 the step runs, cut into substeps where it is too coarse for the fastest body;
//   3 simulated poses and velocities are written back to transforms and rigid bodies;
//   4 trigger and contact events (enter, stay, exit) go to the components of both objects, and,
//     for a collider on a child object, to the components on its rigid body's object as well.
//
// Events go out in a fixed order: exits of colliders removed since the last step, then this
// step's exits, enters and stays, each in the order the colliders were enabled.
//
// Event pairs are per pair of colliders. A contact needs a body on one side that it can move:
// neither kinematic nor frozen on every axis (a frozen body still stops what runs into it); a
// trigger event needs a rigid body (kinematic or not) on one side. In a Contact, `normal` points
// from the other collider towards the receiving one, `relativeVelocity` is the other side's
// velocity minus the receiver's as they met, and `otherTag` is the tag of the other collider's
// object for trigger events and of the other rigid body's object (where it has one) for contacts.
//
// Disabling, deactivating or destroying a collider (or its object) that touches something
// produces its exits, delivered after the next step; `other` and `otherCollider` are null there
// when the other side was destroyed, and the tag is kept. Unloading a scene produces no events.
#include <memory>
#include <optional>

#include "engine/core/math.h"
#include "engine/core/service.h"
#include "engine/physics/raycast.h"

namespace rp {

class Collider;
class Rigidbody;
class Runtime;

namespace physics_detail {
struct WorldImpl;
}

class PhysicsWorld : public Service {
 public:
  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld& of(Runtime& runtime);

  Vec3 gravity() const;
  void setGravity(Vec3 gravity);

  // The layer collision matrix over layers 0..31 (both directions at once).
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  // The closest hit along `direction` within `maxDistance`. Colliders are where the last step
  // left them (or where they were enabled since); transforms set after it count from the next.
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                    const RaycastOptions& options = {});

  // Substepping: a step is cut into substeps no longer than `seconds`, and further where the
  // fastest body would travel more than half its own thickness in one, up to `maxSubsteps`.
  void setMaxSubstep(float seconds);
  void setMaxSubsteps(int count);
  int lastSubstepCount() const;
  // Benchmarks: adds up the seconds of every step through this world and of Bullet's own
  // stepping inside them, so that a run can set the frame and our step against the bare Bullet
  // step they drive. Null (the default) stops it.
  struct StepTimes {
    double world = 0;   // whole physics steps: sync, substeps, write-back, events
    double bullet = 0;  // Bullet's stepSimulation within them
  };
  void measureStepTimes(StepTimes* times);

  void physicsStep(float dt) override;
  void sceneUnloading() override;
  void sceneLoaded() override;

  // Called by colliders and rigid bodies as they are switched on and off.
  void add(Collider& collider);
  void remove(Collider& collider);
  void forget(Collider& collider);  // its component is being destroyed
  void add(Rigidbody& body);
  void remove(Rigidbody& body);
  Rigidbody* attachedRigidbody(const Collider& collider) const;

 private:
  std::unique_ptr<physics_detail::WorldImpl> impl_;
};

}  // namespace rp
