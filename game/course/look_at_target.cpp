#include "game/course/look_at_target.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "game/course/steering.h"
#include "game/course/waypoint_path.h"

namespace rp {

RP_REGISTER(LookAtTarget)

void LookAtTarget::reflect(Reflect<LookAtTarget>& r) {
  r.field("path", &LookAtTarget::path)
      .field("PathGroup", &LookAtTarget::PathGroup)
      .field("Target", &LookAtTarget::Target)
      .field("smooth", &LookAtTarget::smooth)
      .field("damping", &LookAtTarget::damping)
      .field("counter", &LookAtTarget::counter)
      .field("DstanceFromPoint", &LookAtTarget::DstanceFromPoint)
      .op("GetPathPoints", &LookAtTarget::GetPathPoints)
      .op("NextPoint", &LookAtTarget::NextPoint);
}

// A counter that the scene set beyond the path is held to it: past the end it faces the last
// point, as a finished route would.
void LookAtTarget::start() {
  GetPathPoints();
  if (path.empty()) {
    Target = nullptr;
    return;
  }
  counter = std::clamp(counter, 0, int(path.size()) - 1);
  Target = path[size_t(counter)];
}

void LookAtTarget::update() { NextPoint(); }

void LookAtTarget::lateUpdate() { turn(); }

void LookAtTarget::GetPathPoints() { path = waypointPath(PathGroup); }

// Reach is measured in all three axes, so an object passing high above a point has not reached
// it. At most one point is taken per frame.
void LookAtTarget::NextPoint() {
  if (!Target || counter < 0 || counter >= int(path.size()) - 1) return;
  if (glm::distance(transform().position(), Target->transform().position()) > DstanceFromPoint)
    return;
  ++counter;
  Target = path[size_t(counter)];
}

void LookAtTarget::turn() {
  if (!Target) return;
  Transform& t = transform();
  const Vec3 goal = Target->transform().position();
  if (!smooth) {
    t.lookAt(goal, kUp);
    return;
  }
  // The gradual turn is about the vertical only, and levels the object as it goes.
  if (auto heading = headingAlong(goal - t.position())) {
    const float fraction = glm::clamp(runtime().time().delta() * damping, 0.0f, 1.0f);
    t.setRotation(glm::slerp(t.rotation(), *heading, fraction));
  }
}

}  // namespace rp
