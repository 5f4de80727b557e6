#include "game/course/water_ai_traffic.h"

#include "engine/core/runtime.h"
#include "game/course/path_follow.h"
#include "game/course/steering.h"
#include "game/course/waypoint_path.h"

namespace rp {
namespace {
// Rolls beyond this (degrees, read in [0, 360)) are put back upright. A roll to the other side
// reads just under 360 and is reset at once.
constexpr float kMaxRoll = 50;
// A roll read back from the boat's rotation carries float noise of a few millionths of a degree;
// a roll set to exactly the limit must still read as the limit.
constexpr float kRollReadNoise = 1e-3f;
// Getting up to speed takes this many times longer than braking to a stop.
constexpr float kAccelerationSlowdown = 15;
}  // namespace

RP_REGISTER(WaterAITraffic)

void WaterAITraffic::reflect(Reflect<WaterAITraffic>& r) {
  r.field("path", &WaterAITraffic::path)
      .field("PathGroup", &WaterAITraffic::PathGroup)
      .field("ApplyBrakes", &WaterAITraffic::ApplyBrakes)
      .field("currentPathObject", &WaterAITraffic::currentPathObject)
      .field("carSpeed", &WaterAITraffic::carSpeed)
      .field("currentSpeed", &WaterAITraffic::currentSpeed)
      .field("damping", &WaterAITraffic::damping)
      .field("SensorOrigin", &WaterAITraffic::SensorOrigin)
      .field("SensorHeight", &WaterAITraffic::SensorHeight)
      .field("SensorLength", &WaterAITraffic::SensorLength)
      .field("LeftAndRightSensorAngle", &WaterAITraffic::LeftAndRightSensorAngle)
      .field("MiddleRayCastposition", &WaterAITraffic::MiddleRayCastposition_)
      .field("LeftRayCastPosition", &WaterAITraffic::LeftRayCastPosition_)
      .field("RightRaycastPostion", &WaterAITraffic::RightRaycastPostion_)
      .field("Colliding", &WaterAITraffic::Colliding)
      .field("stop", &WaterAITraffic::stop)
      .field("BreakLight", &WaterAITraffic::BreakLight)
      .field("DistanceFromWaypoint", &WaterAITraffic::DistanceFromWaypoint)
      .field("CarRealspeed", &WaterAITraffic::CarRealspeed_)
      .field("boolbrake", &WaterAITraffic::boolbrake_)
      .op("GetPath", &WaterAITraffic::GetPath)
      .op("CheckSensors", &WaterAITraffic::CheckSensors)
      .op("Move", &WaterAITraffic::Move)
      .op("AiCheckAngle", &WaterAITraffic::AiCheckAngle)
      .op("StartMoving", &WaterAITraffic::StartMoving);
}

void WaterAITraffic::start() {
  CarRealspeed_ = carSpeed;
  GetPath();
}

void WaterAITraffic::update() {
  CheckSensors();
  Move();
  AiCheckAngle();
}

void WaterAITraffic::GetPath() { path = waypointPath(PathGroup); }

void WaterAITraffic::Move() {
  GameObject* waypoint = waypointAt(path, currentPathObject);
  if (!waypoint) return;  // no path: the boat stays where it is
  advanceWhenReached(transform(), path, currentPathObject, DistanceFromWaypoint, waypoint);
  const float dt = runtime().time().delta();
  if (ApplyBrakes) {
    currentSpeed = lerpClamped(currentSpeed, 0, dt * SensorLength);
  } else {
    currentSpeed = lerpClamped(currentSpeed, carSpeed, dt * SensorLength / kAccelerationSlowdown);
  }
  showBrakeLight();
  stepToward(transform(), *waypoint, currentSpeed * dt, dt * damping);
}

void WaterAITraffic::showBrakeLight() {
  if (BreakLight && BreakLight->activeSelf() != ApplyBrakes) BreakLight->setActive(ApplyBrakes);
}

void WaterAITraffic::AiCheckAngle() {
  // Only the roll is read each frame; pitch and yaw are worked out once the boat has rolled over.
  if (!(rollDegreesFromQuat(transform().rotation()) > kMaxRoll + kRollReadNoise)) return;
  const Vec3 euler = transform().eulerAngles();
  transform().setEulerAngles({euler.x, euler.y, 0});
}

}  // namespace rp
