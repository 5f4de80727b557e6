/*
 * Start turns the path group into a waypoint list, and each frame makes one move along it. The
 * list is not rebuilt by the move, so objects switched on or off later change the route only after
 * another GetPath.
 */
#include "game/course/wood_moving.h"

#include "engine/core/runtime.h"
#include "game/course/path_follow.h"
#include "game/course/steering.h"
#include "game/course/waypoint_path.h"

namespace rp {

RP_REGISTER(wood_moving)

void wood_moving::reflect(Reflect<wood_moving>& r) {
  r.field("path", &wood_moving::path)
      .field("PathGroup", &wood_moving::PathGroup)
      .field("currentPathObject", &wood_moving::currentPathObject)
      .field("carSpeed", &wood_moving::carSpeed)
      .field("currentSpeed", &wood_moving::currentSpeed)
      .field("damping", &wood_moving::damping)
      .field("SensorLength", &wood_moving::SensorLength)
      .field("BreakLight", &wood_moving::BreakLight)
      .field("DistanceFromWaypoint", &wood_moving::DistanceFromWaypoint)
      .op("GetPath", &wood_moving::GetPath)
      .op("Move", &wood_moving::Move);
}

void wood_moving::start() { GetPath(); }

void wood_moving::update() { Move(); }

void wood_moving::GetPath() { path = waypointPath(PathGroup); }

void wood_moving::Move() {
  GameObject* waypoint = waypointAt(path, currentPathObject);
  if (!waypoint) return;  // no path: the log stays where it is
  advanceWhenReached(transform(), path, currentPathObject, DistanceFromWaypoint, waypoint);
  const float dt = runtime().time().delta();
  // Eases by a share of the remaining gap: with a length of 6 and a 0.02 s frame the share is
  // 0.008, so a log at rest heading for speed 1 first reaches 0.008.
  currentSpeed = lerpClamped(currentSpeed, carSpeed, dt * SensorLength / 15.0f);
  if (BreakLight && BreakLight->activeSelf()) BreakLight->setActive(false);
  stepToward(transform(), *waypoint, currentSpeed * dt, dt * damping);
}

}  // namespace rp
