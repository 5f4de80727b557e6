/*
 * Each late update picks one target, measures it from the boat and passes the result to the label
 * and the minimap. The course objects are looked up together and held as pointers until the boat
 * is missing or destroyed, when the whole lookup runs again. The choice has to come first, because
 * the measuring, the label and the map marks read `target`, while `currentPoint` carries the
 * crossing's progress from frame to frame.
 */
#include "game/course/target_pointer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/minimap_overlay.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/course/plain_finish.h"
#include "game/course/race_finish.h"
#include "game/racecontrol/game_manager.h"

namespace rp {

RP_REGISTER(TargetPointer)

void TargetPointer::reflect(Reflect<TargetPointer>& r) {
  r.field("target", &TargetPointer::target)
      .field("targetName", &TargetPointer::targetName)
      .field("distance", &TargetPointer::distance)
      .field("bearing", &TargetPointer::bearing)
      .field("onScreen", &TargetPointer::onScreen)
      .field("screenPoint", &TargetPointer::screenPoint)
      .field("edge", &TargetPointer::edge)
      .field("currentPoint", &TargetPointer::currentPoint)
      .field("pointReach", &TargetPointer::pointReach)
      .field("edgeInsetMin", &TargetPointer::edgeInsetMin)
      .field("edgeInsetMax", &TargetPointer::edgeInsetMax)
      .field("hover", &TargetPointer::hover)
      .field("lift", &TargetPointer::lift)
      .field("arrow", &TargetPointer::arrow)
      .field("distanceText", &TargetPointer::distanceText)
      .field("visual", &TargetPointer::visual)
      .op("FindCourse", &TargetPointer::FindCourse)
      .op("Refresh", &TargetPointer::Refresh);
}

namespace {
// The drift target sits exactly on a current point once a band has handed the current on.
constexpr float kOnPoint = 0.5f;

float flatDistance(Vec3 a, Vec3 b) { return std::hypot(b.x - a.x, b.z - a.z); }

// A `finishscript` line wins over a `finishScript` one; null when the level has neither.
GameObject* finishLine(const Runtime& rt) {
  if (auto* f = rt.findObjectOfType<finishscript>()) return &f->gameObject();
  if (auto* f = rt.findObjectOfType<finishScript>()) return &f->gameObject();
  return nullptr;
}
}  // namespace

float waterDistanceTo(Vec3 from, const GameObject& object, bool toVolume) {
  const Transform& t = object.transform();
  auto* box = toVolume ? object.getComponent<BoxCollider>() : nullptr;
  if (!box) return flatDistance(from, t.position());
  Vec3 half = box->size * 0.5f;
  // Clamping in the box's own axes respects its rotation and scale. A boat inside the box clamps
  // to its own position, so the distance is 0.
  Vec3 nearest = glm::clamp(t.inverseTransformPoint(from), -half, half);
  return flatDistance(from, t.transformPoint(nearest));
}

float heightOf(const GameObject& object) {
  std::vector<MeshRenderer*> meshes;
  object.getComponentsInChildren(meshes, true);
  float base = object.transform().position().y, top = base;
  for (MeshRenderer* m : meshes) {
    const Transform& t = m->gameObject().transform();
    // Half the scale reaches from the mesh's centre to its top: a mesh 2 above the origin with a y
    // scale of 3 gives 3.5. The absolute value keeps mirrored meshes from counting downward.
    top = std::max(top, t.position().y + 0.5f * std::abs(t.lossyScale().y));
  }
  return top - base;
}

void TargetPointer::start() { FindCourse(); }

void TargetPointer::lateUpdate() { Refresh(); }

void TargetPointer::FindCourse() {
  Runtime& rt = runtime();
  manager_ = rt.findObjectOfType<GameManager>();
  boat_ = rt.findWithTag("player");
  drift_ = rt.findWithTag("Target");
  finish_ = finishLine(rt);
  map_ = rt.findObjectOfType<MinimapOverlay>();
  opponents_ = rt.findObjectsWithTag("aiboat");
  // Cleared so that a repeated lookup does not list points twice. `currentPoint` is kept, and it
  // indexes the points found, so an absent tag moves later points down by one.
  points_.clear();
  for (const char* tag : {"Targetpos", "Targetpos2", "Targetpos3"})
    if (GameObject* p = rt.findWithTag(tag)) points_.push_back(p);
}

void TargetPointer::Refresh() {
  if (!boat_ || boat_->destroyed()) FindCourse();
  // `chooseTarget` reads the boat's position unchecked, so it must not run without a boat.
  target = boat_ ? chooseTarget() : nullptr;
  targetName = target ? target->name() : "";
  measure();
  place();
  showLabel();
  markMap();
}

// Rings first: a level that has them is won through them. Otherwise the current points, each
// until the boat comes close or the current has moved on past it. Then the finish.
GameObject* TargetPointer::chooseTarget() {
  if (manager_ && !manager_->Rings.empty()) {
    int next = manager_->intcountrings;
    // A count past the last ring, such as 5 with five rings, leads to the finish and never to the
    // current points.
    if (next >= 0 && next < int(manager_->Rings.size())) return manager_->Rings[size_t(next)];
    return finish_;
  }
  // A boat that cut a corner to a later point has left the earlier ones behind.
  Vec3 at = boat_->transform().position();
  // Starts at the present point, so progress never goes back, and runs to the end without stopping
  // early: with three points, a boat near the last sets 3 and the finish is next.
  for (size_t k = size_t(std::max(currentPoint, 0)); k < points_.size(); ++k) {
    Vec3 point = points_[k]->transform().position();
    // The drift target resting on point k means the current now leads there, so earlier points are
    // dropped while k itself stays to be reached.
    if (drift_ && flatDistance(drift_->transform().position(), point) < kOnPoint)
      currentPoint = std::max(currentPoint, int(k));
    if (flatDistance(at, point) <= pointReach) currentPoint = int(k) + 1;
  }
  if (currentPoint < int(points_.size())) return points_[size_t(currentPoint)];
  return finish_;
}

void TargetPointer::measure() {
  if (!target || !boat_) {
    distance = 0;
    bearing = 0;
    return;
  }
  const Transform& b = boat_->transform();
  // Only the finish is measured to its volume; the bearing below still aims at its position.
  distance = waterDistanceTo(b.position(), *target, target == finish_);
  Vec3 to = target->transform().position() - b.position();
  Vec3 bow = b.forward();
  float turn = std::atan2(to.x, to.z) - std::atan2(bow.x, bow.z);
  // Wraps the difference into -180 to 180: a bow at 170 and a target at -170 give -340, which
  // becomes 20, a slight right turn.
  bearing = std::remainder(glm::degrees(turn), 360.0f);
}

void TargetPointer::showLabel() {
  // A time scale of 0 hides the visual, though target and distance are still updated.
  bool show = target && runtime().time().timeScale() > 0;
  if (visual && visual->activeSelf() != show) visual->setActive(show);
  if (distanceText && target) distanceText->text = std::to_string(std::lround(distance)) + " m";
}

}  // namespace rp
