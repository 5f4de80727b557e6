#pragma once
// Keeps a rigid body afloat at a flat water height: a spring-damper lift pulls the body's origin
// toward the surface, and a righting torque turns it back upright against roll and pitch (yaw
// stays free). Both act as accelerations, so the tuning does not depend on the body's mass or
// shape. The water only pushes: a body well above the surface falls freely.
#include "engine/core/reflect.h"

namespace rp {

class Rigidbody;

class Buoyancy : public Component {
  RP_COMPONENT(Buoyancy)

 public:
  float waterHeight = 0;
  float stiffness = 30;          // lift per unit of depth, 1/s²
  float damping = 8;             // against vertical speed, 1/s
  float rightingStiffness = 40;  // against tilt, 1/s² per unit of sin(tilt)
  float rightingDamping = 10;    // against roll and pitch rates, 1/s

  void start() override;
  void fixedUpdate() override;

  // The lift acceleration for a body at `depth` below the surface moving up at `verticalSpeed`,
  // with gravity `gravity` (its magnitude, 0 when the body ignores gravity).
  float liftAcceleration(float depth, float verticalSpeed, float gravity) const;

 private:
  Rigidbody* body_ = nullptr;
};

}  // namespace rp
