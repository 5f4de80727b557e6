/*
 * Builds the list of points to steer for from the running scene, then keeps track of which one is
 * next. extractRoute adds rings, then current points in a crossing, then one finish; the finish
 * must come last because it is chosen by its distance from the point added before it.
 * RouteProgress walks that list forward only, stepping over points already passed and resting on
 * the last.
 */
#include "app/bot/route.h"

#include <algorithm>
#include <limits>

#include "engine/core/runtime.h"
#include "engine/physics/primitive_colliders.h"
#include "game/course/plain_finish.h"
#include "game/course/race_finish.h"
#include "game/paddling/player.h"
#include "game/racecontrol/game_manager.h"

namespace rp::bot {
namespace {
constexpr float kFinishMargin = 2;  // how far inside the finish volume to aim
constexpr float kReach = 6;         // a current point this close counts as reached: the current
                                    // needs no gate, and turning early saves a wide swing past it

// A ring's trigger may sit off the object's origin.
Vec3 volumeCentre(const GameObject& object) {
  // The box's centre is in the object's local space, hence the transform; without a box the
  // object's origin serves.
  const auto* box = object.getComponent<BoxCollider>();
  return object.transform().transformPoint(box ? box->center : Vec3(0));
}

void addRings(const GameManager& gm, Route& route) {
  for (size_t i = 0; i < gm.Rings.size(); ++i) {
    // An empty slot is skipped but still uses up its index: with slot 1 empty, the points carry
    // rings 0 and 2, so a ring's number stays its place in the manager's list.
    if (!gm.Rings[i]) continue;
    route.points.push_back(
        {PointKind::Ring, volumeCentre(*gm.Rings[i]), gm.Rings[i]->path(), int(i)});
  }
}

// The current carries an idle boat from target point to target point; the player follows the
// same line across.
void addCurrent(Runtime& rt, Route& route) {
  const rp::Player* current = rt.findObjectOfType<rp::Player>();
  if (!current) return;
  for (GameObject* point : {current->target1, current->target2, current->target3})
    if (point)
      route.points.push_back({PointKind::Current, point->transform().position(), point->path()});
}

void collectFinishes(GameObject& object, std::vector<GameObject*>& out) {
  // The search goes on below a match and takes inactive objects too; addFinish drops those.
  if (object.getComponent<finishscript>() || object.getComponent<finishScript>())
    out.push_back(&object);
  for (auto& child : object.children()) collectFinishes(*child, out);
}

// The finish line nearest to where the last leg starts, aimed at its near side.
void addFinish(Runtime& rt, Route& route, Vec3 start) {
  std::vector<GameObject*> finishes;
  rt.forEachRoot([&](GameObject& root) { collectFinishes(root, finishes); });
  const Vec3 from = route.points.empty() ? start : route.points.back().position;
  GameObject* best = nullptr;
  Vec3 bestPoint{0};
  float bestDistance = std::numeric_limits<float>::max();
  for (GameObject* finish : finishes) {
    if (!finish->activeInHierarchy()) continue;
    const Vec3 p = pointInsideBox(*finish, from, kFinishMargin);
    // Measured to the aim point rather than the object's origin, so a wide line is judged by its
    // near part. On a tie the first one found stays.
    const float d = glm::length(flattened(p - from));
    if (d < bestDistance) {
      best = finish;
      bestPoint = p;
      bestDistance = d;
    }
  }
  if (best) route.points.push_back({PointKind::Finish, bestPoint, best->path()});
}
}  // namespace

const char* pointKindName(PointKind kind) {
  switch (kind) {
    case PointKind::Ring:
      return "ring";
    case PointKind::Current:
      return "current point";
    case PointKind::Finish:
      return "finish";
  }
  return "point";
}

// Works in the box's local space, so a rotated box needs no special care. With size 10, scale 2
// and margin 2, half is 5 and keep is 1, so the point stays within 4 local units of the centre, 8
// in the world. A start already within those limits comes back unmoved.
Vec3 pointInsideBox(const GameObject& object, Vec3 from, float margin) {
  const Transform& t = object.transform();
  const auto* box = object.getComponent<BoxCollider>();
  if (!box) return t.position();
  // Mirrored objects have negative scale and flat ones zero; the margin is divided by this, so it
  // has to be positive.
  const Vec3 scale = glm::max(glm::abs(t.lossyScale()), Vec3(1e-6f));
  const Vec3 local = t.inverseTransformPoint(from);
  Vec3 inside;
  for (int axis = 0; axis < 3; ++axis) {
    const float half = box->size[axis] * 0.5f;
    // Capping at half keeps the clamp's lower bound from rising above its upper one; at the cap
    // both meet at the centre.
    const float keep = std::min(margin / scale[axis], half);  // local units
    inside[axis] =
        std::clamp(local[axis], box->center[axis] - half + keep, box->center[axis] + half - keep);
  }
  return t.transformPoint(inside);
}

Route extractRoute(Runtime& rt, Vec3 start) {
  Route route;
  const GameManager* gm = rt.findObjectOfType<GameManager>();
  if (!gm) return route;
  addRings(*gm, route);
  if (gm->rivercrossmode) addCurrent(rt, route);
  addFinish(rt, route, start);
  return route;
}

bool RouteProgress::passed(const RoutePoint& point, Vec3 boat, int ringsCounted) const {
  switch (point.kind) {
    case PointKind::Ring:
      return point.ring < ringsCounted;
    case PointKind::Current: {
      const Vec3 leg = flattened(point.position - from_);
      const Vec3 beyond = flattened(boat - point.position);
      // The dot product turns positive once the boat crosses the line through the point at right
      // angles to the leg. On a leg from (0, 0) to (0, 50), a boat at (15, 51) is about 15 away,
      // beyond kReach, yet 50 * 1 > 0 counts it as passed.
      return glm::length(beyond) < kReach || glm::dot(leg, beyond) > 0;
    }
    case PointKind::Finish:
      return false;
  }
  return false;
}

const RoutePoint* RouteProgress::next(Vec3 boat, int ringsCounted) {
  if (route_.points.empty()) return nullptr;
  while (index_ + 1 < route_.points.size() && passed(route_.points[index_], boat, ringsCounted)) {
    // The next leg starts at the point just passed, so this has to be taken before the index moves
    // on.
    from_ = route_.points[index_].position;
    ++index_;
  }
  return &route_.points[index_];
}

}  // namespace rp::bot
