#pragma once
// Holds a rigid body afloat at a flat water level: a lift that grows from nothing at
// `floatHeight` above the surface to the body's weight at the surface and beyond, damped by the
// body's vertical speed so it settles instead of bouncing for ever.
#include "engine/core/reflect.h"

namespace rp {

class PhysicsWorld;
class Rigidbody;

class FloatingObjectzz : public Component {
  RP_COMPONENT(FloatingObjectzz)

 public:
  float waterLevel = 0;          // world height of the surface
  float floatHeight = 0;         // depth over which the lift grows to full
  Vec3 buoyancyCentreOffset{0};  // where the lift acts, in the object's own axes
  float bounceDamp = 0;          // damping of vertical speed in the lift

  void start() override;
  void fixedUpdate() override;

 private:
  Rigidbody* body_ = nullptr;
  PhysicsWorld* world_ = nullptr;  // found the first time the object floats, kept for the level
};

}  // namespace rp
