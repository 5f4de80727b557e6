#pragma once
// A floating prop (a buoy, a crate): bobs up and down, drifts sideways at a speed of its own and
// gets a spin kick now and then. While the player's boat rushes past (the fast-water flag), the
// prop is left to the physics, so the boat's wash can push it about.
#include "engine/core/reflect.h"

namespace rp {

class Rigidbody;

class floating_object_csharp : public Component {
  RP_COMPONENT(floating_object_csharp)

 public:
  // Runtime state.
  float sine = 0;   // bobbing phase in seconds, 0 up to π
  int sw = 0;       // 1 while the phase is being reset
  float timer = 0;  // seconds since the last spin kick
  float xMovement = 0;
  float xtorque = 0;
  float ytorque = 0;
  float ztorque = 0;
  // Tuning.
  float verticalSpeed = 1.0f;     // bobbing frequency factor
  float verticalDistance = 1.0f;  // peak vertical speed
  float horizontalSpeed = 1.0f;   // scale of the sideways drift
  float spinSpeed = 1.0f;         // scale of the spin kick

  void start() override;
  void fixedUpdate() override;

 private:
  void advancePhase(float dt);
  void bob();
  void spinNowAndThen(float dt);
  void kick();

  Rigidbody* body_ = nullptr;
};

}  // namespace rp
