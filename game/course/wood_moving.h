#pragma once
// A drifting log: carried along its waypoint path at an easy drift speed, turning gently toward
// the next waypoint and lapping the path for as long as the level lasts. Unlike an opponent boat
// a log never brakes and never reacts to what it meets; it drifts from the first frame, the
// start countdown included.
#include <vector>

#include "engine/core/reflect.h"

namespace rp {

class wood_moving : public Component {
  RP_COMPONENT(wood_moving)

 public:
  std::vector<GameObject*> path;  // the waypoints, in drifting order; built at start
  GameObject* PathGroup = nullptr;
  int currentPathObject = 0;  // the waypoint the log is heading for
  float carSpeed = 1.0f;      // drift speed the log eases toward, units per second
  float currentSpeed = 0;
  float damping = 1.0f;       // turning rate factor
  float SensorLength = 6.0f;  // sets how quickly the log gets up to speed
  GameObject* BreakLight = nullptr;
  float DistanceFromWaypoint = 1.0f;  // horizontal reach of a waypoint

  void start() override;
  void update() override;

  void GetPath();
  void Move();
};

}  // namespace rp
