#pragma once
// The player boat's vehicle controller: measures how fast the boat goes along its bow and, every
// physics step, raises the global fast-water flag while that is forward and above
// `fastSpeedKmh`. It sits on the boat's root object, next to its rigid body.
#include "engine/core/reflect.h"

namespace rp {

class Rigidbody;

class BoatVehicleController : public Component {
  RP_COMPONENT(BoatVehicleController)

 public:
  float fastSpeedKmh = 20;
  float forwardSpeedKmh = 0;  // measured at the last physics step; negative when backing up

  void awake() override;
  void start() override;
  void fixedUpdate() override;

  // Fast forward motion as the flag reads it.
  static bool fastForward(float forwardSpeedKmh, float thresholdKmh) {
    return forwardSpeedKmh > thresholdKmh;
  }

 private:
  Rigidbody* body_ = nullptr;
};

}  // namespace rp
