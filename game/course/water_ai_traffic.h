#pragma once
// An opponent boat: drives along its waypoint path at a cruise speed, placed by hand every frame
// (never by forces), brakes while its forward rays see a boat ahead, stops when the player's boat
// touches it and sets off again six seconds after the touch ends, halves its cruise speed in
// brake zones, and laps its path for as long as the race lasts. It waits disabled in the scene
// until the race start releases it.
//   water_ai_traffic.cpp          fields, start, the move and the roll guard
//   water_ai_traffic_sensors.cpp  the three forward rays
//   water_ai_traffic_contacts.cpp touches by the player and the brake zones
#include <vector>

#include "engine/core/reflect.h"

namespace rp {

class WaterAITraffic : public Component {
  RP_COMPONENT(WaterAITraffic)

 public:
  std::vector<GameObject*> path;  // the waypoints, in driving order; built at start
  GameObject* PathGroup = nullptr;
  bool ApplyBrakes = false;
  int currentPathObject = 0;  // the waypoint the boat steers for
  float carSpeed = 0.3f;      // cruise speed the boat accelerates toward, units per second
  float currentSpeed = 0;
  float damping = 1.0f;  // turning rate factor
  float SensorOrigin = 0;
  float SensorHeight = 1.0f;
  float SensorLength = 6.0f;  // ray length; also sets how hard the boat brakes and accelerates
  float LeftAndRightSensorAngle = 1.7f;
  bool Colliding = false;  // touching the player's boat right now
  bool stop = false;       // touched by the player and not yet set off again: brakes held on
  GameObject* BreakLight = nullptr;
  float DistanceFromWaypoint = 1.0f;  // horizontal reach of a waypoint

  void start() override;
  void update() override;
  void onCollisionEnter(const Contact& contact) override;
  void onCollisionExit(const Contact& contact) override;
  void onTriggerEnter(const Contact& contact) override;
  void onTriggerStay(const Contact& contact) override;
  void onTriggerExit(const Contact& contact) override;

  void GetPath();
  void CheckSensors();
  void Move();
  void AiCheckAngle();
  void StartMoving();

 private:
  void updateRayOrigins();
  bool seesABoatAhead() const;
  void showBrakeLight();
  void halveInBrakeZone();

  Vec3 MiddleRayCastposition_{0};
  Vec3 LeftRayCastPosition_{0};
  Vec3 RightRaycastPostion_{0};
  float CarRealspeed_ = 0;  // the cruise speed a brake zone gives back on leaving it
  bool boolbrake_ = true;   // no brake zone has halved the cruise speed
};

}  // namespace rp
