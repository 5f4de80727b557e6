#include "game/course/wood_moving.h"

#include "engine/core/runtime.h"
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
  GameObject* waypoint = waypointAhead();
  if (!waypoint) return;  // no path: the log stays where it is
  advanceWhenReached(waypoint);
  const float dt = runtime().time().delta();
  currentSpeed = lerpClamped(currentSpeed, carSpeed, dt * SensorLength / 15.0f);
  if (BreakLight && BreakLight->activeSelf()) BreakLight->setActive(false);
  driftToward(*waypoint, dt);
}

// A scene may hand the log an index off its path; it then sets out from the first waypoint
// instead of reading past the end of the list.
GameObject* wood_moving::waypointAhead() {
  if (path.empty()) return nullptr;
  if (currentPathObject < 0 || currentPathObject >= int(path.size())) currentPathObject = 0;
  return path[size_t(currentPathObject)];
}

// Reached is judged from above only: logs float at their own height, whatever the waypoints'.
// After the last waypoint the log is put back on the first and laps the course again.
void wood_moving::advanceWhenReached(GameObject*& waypoint) {
  const Vec3 here = transform().position();
  const Vec3 there = waypoint->transform().position();
  const Vec2 gap(there.x - here.x, there.z - here.z);
  if (glm::length(gap) > DistanceFromWaypoint) return;
  ++currentPathObject;
  if (currentPathObject >= int(path.size())) {
    currentPathObject = 0;
    transform().setPosition(path.front()->transform().position());
  }
  waypoint = path[size_t(currentPathObject)];
}

void wood_moving::driftToward(const GameObject& waypoint, float dt) {
  Transform& t = transform();
  const Vec3 there = waypoint.transform().position();
  const Vec3 start = t.position();
  t.setPosition(moveTowards(start, Vec3(there.x, start.y, there.z), currentSpeed * dt));
  // A log resting right on its waypoint has nowhere to face and keeps the heading it has.
  if (auto heading = headingAlong(there - t.position()))
    t.setRotation(glm::slerp(t.rotation(), *heading, glm::clamp(dt * damping, 0.0f, 1.0f)));
}

}  // namespace rp
