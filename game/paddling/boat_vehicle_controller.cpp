/*
 * Projects the rigid body's velocity onto the bow each physics step and publishes the outcome as a
 * shared fast-water flag. Until start() has found a body, the speed reads zero.
 */
#include "game/paddling/boat_vehicle_controller.h"

#include "engine/core/runtime.h"
#include "engine/physics/rigidbody.h"
#include "game/paddling/water_effect_flag.h"

namespace rp {
namespace {
constexpr float kKmhPerMetrePerSecond = 3.6f;
}

RP_REGISTER(BoatVehicleController)

void BoatVehicleController::reflect(Reflect<BoatVehicleController>& r) {
  r.field("fastSpeedKmh", &BoatVehicleController::fastSpeedKmh)
      .field("forwardSpeedKmh", &BoatVehicleController::forwardSpeedKmh);
}

// The flag service exists from the boat's first moment, so the flag can be read at once.
void BoatVehicleController::awake() { WaterEffectFlag::of(runtime()); }

void BoatVehicleController::start() {
  body_ = gameObject().getComponent<Rigidbody>();
  WaterEffectFlag::of(runtime()).CustomWaterEffectBool = false;
}

void BoatVehicleController::fixedUpdate() {
  // The dot product leaves sideways drift out: 6 m/s along the bow gives 21.6 km/h, just over the
  // default threshold of 20.
  forwardSpeedKmh =
      body_ ? glm::dot(body_->velocity, transform().forward()) * kKmhPerMetrePerSecond : 0;
  WaterEffectFlag::of(runtime()).CustomWaterEffectBool = fastForward(forwardSpeedKmh, fastSpeedKmh);
}

}  // namespace rp
