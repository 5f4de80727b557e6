#include "app/bot/obstacles.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/runtime.h"
#include "engine/physics/primitive_colliders.h"
#include "game/course/waterturbinfailed.h"

namespace rp::bot {
namespace {
constexpr float kBelowWater = 0.6f;  // a collider whose top is this far below the boat is a floor
constexpr float kAboveWater = 1.5f;  // one whose bottom is this far above it is overhead
constexpr float kLongestLead = 3;    // seconds of drift worth predicting
constexpr double kRememberFor = 20;  // seconds a blockage the boat ran into is kept in mind
constexpr float kShortestAim = 4;    // an aim point closer than this swings the bow about
constexpr float kDriftMemory = 1;    // seconds over which drift is averaged, so that a log
                                     // rocking on its waypoint does not look like one passing

// The collider's outline radius on the water and its height span, in world units.
bool outline(const Collider& c, float& radius, float& halfHeight) {
  const Vec3 scale = glm::abs(c.gameObject().transform().lossyScale());
  if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    const Vec3 size = box->size * scale;
    radius = 0.5f * std::sqrt(size.x * size.x + size.z * size.z);
    halfHeight = 0.5f * size.y;
    return true;
  }
  if (const auto* ball = dynamic_cast<const SphereCollider*>(&c)) {
    radius = halfHeight = ball->radius * std::max({scale.x, scale.y, scale.z});
    return true;
  }
  if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
    const float along = 0.5f * capsule->height * scale[capsule->direction];
    radius = capsule->direction == 1 ? capsule->radius * std::max(scale.x, scale.z) : along;
    halfHeight = capsule->direction == 1 ? along : capsule->radius * scale.y;
    return true;
  }
  return false;  // banks and meshes are the shore, which the route keeps clear of
}

bool counts(const Collider& c, const GameObject& player) {
  const GameObject& object = c.gameObject();
  if (&object == &player || object.isDescendantOf(player) || object.compareTag("ignore"))
    return false;
  return !c.isTrigger || object.getComponent<waterturbinfailed>();
}
}  // namespace

void ObstacleWatch::look(Runtime& rt, const GameObject& player, double now) {
  std::vector<Collider*> colliders;
  rt.forEachRoot([&](GameObject& root) { root.getComponentsInChildren(colliders); });
  const float water = player.transform().position().y;
  const double elapsed = lastLook_ < 0 ? 0 : now - lastLook_;
  std::map<const void*, Seen> seen;
  obstacles_.clear();
  for (const Collider* c : colliders) {
    float radius = 0, halfHeight = 0;
    if (!counts(*c, player) || !outline(*c, radius, halfHeight)) continue;
    const Vec3 at = c->gameObject().transform().transformPoint(c->center);
    if (at.y + halfHeight < water - kBelowWater || at.y - halfHeight > water + kAboveWater)
      continue;
    Obstacle o{at, Vec3(0), radius, c, c->isTrigger};
    if (auto was = lastSeen_.find(c); was != lastSeen_.end()) {
      o.velocity = was->second.velocity;
      if (elapsed > 0) {
        const Vec3 lately = flattened(at - was->second.position) / float(elapsed);
        o.velocity += (lately - o.velocity) * std::min(1.0f, float(elapsed) / kDriftMemory);
      }
    }
    seen[c] = {at, o.velocity};
    obstacles_.push_back(o);
  }
  lastSeen_ = std::move(seen);
  lastLook_ = now;
  std::erase_if(remembered_, [&](const auto& r) { return r->until < now; });
  for (const auto& r : remembered_) obstacles_.push_back(r->obstacle);
}

void ObstacleWatch::remember(Vec3 where, float radius, double now) {
  auto r = std::make_unique<Remembered>(Remembered{{where, Vec3(0), radius}, now + kRememberFor});
  r->obstacle.id = r.get();
  remembered_.push_back(std::move(r));
}

Vec3 Avoidance::aim(Vec3 boat, Vec3 target, float speed, const std::vector<Obstacle>& obstacles) {
  const Vec3 way = flattened(target - boat);
  const float distance = glm::length(way);
  if (distance < 1e-3f) return target;
  const Vec3 ahead = way / distance;
  const Vec3 starboard{ahead.z, 0, -ahead.x};
  const float pace = std::max(speed, k_.slowest);
  const Obstacle* nearest = nullptr;
  Vec3 nearestAt{0};
  float nearestAlong = 0;
  for (const Obstacle& o : obstacles) {
    if (o.radius > k_.largest) continue;
    // Where it will be by the time the boat comes level with it.
    const float along0 = glm::dot(flattened(o.position - boat), ahead);
    const Vec3 there =
        flattened(o.position - boat) + o.velocity * std::clamp(along0 / pace, 0.0f, kLongestLead);
    const float along = glm::dot(there, ahead);
    const float beside = glm::dot(there, starboard);
    if (along <= 0 || along > std::min(k_.lookahead, distance + o.radius)) continue;
    if (std::abs(beside) >= clearance(o)) continue;
    if (nearest && along >= nearestAlong) continue;
    nearest = &o;
    nearestAt = there;
    nearestAlong = along;
  }
  if (!nearest) {
    passing_ = nullptr;
    return target;
  }
  if (nearest->id != passing_ || !nearest->id) {
    const float beside = glm::dot(nearestAt, starboard);
    const float lean = std::abs(beside) > 0.1f ? beside : glm::dot(nearest->velocity, starboard);
    passing_ = nearest->id;
    side_ = lean > 0 ? -1.0f : 1.0f;
  }
  // Along the tangent to the circle the boat must keep out of, on the chosen side; from inside
  // that circle, straight out across the line to its middle.
  const float d = glm::length(nearestAt);
  const Vec3 toward = nearestAt / d;
  const Vec3 across{toward.z, 0, -toward.x};
  const float wide = clearance(*nearest);
  const float swing = d > wide ? std::asin(wide / d) : glm::half_pi<float>();
  const Vec3 heading = toward * std::cos(swing) + across * (side_ * std::sin(swing));
  return boat + heading * std::max(d, kShortestAim);
}

float Avoidance::clearance(const Obstacle& o) const {
  return o.radius + k_.halfBeam + k_.margin + (o.deadly ? k_.hazardMargin : 0);
}

}  // namespace rp::bot
