/*
 * Takes a snapshot of the race for the novice and hands it over late. Sight::look gathers the
 * boat's motion, the target from NextTarget and the obstacles from the watch into one Sighting;
 * Hindsight queues these and gives out the one old enough to act on.
 */
#include "app/bot/sight.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/physics/rigidbody.h"
#include "game/course/plain_finish.h"
#include "game/course/race_finish.h"
#include "game/course/target_pointer.h"
#include "game/paddling/boat.h"
#include "game/racecontrol/game_manager.h"

namespace rp::bot {
namespace {
constexpr float kIntoFinish = 2;  // how far into the finish's volume to aim
constexpr float kMiddle = 1e6f;   // a margin that keeps only a volume's middle
}  // namespace

const RoutePoint* NextTarget::at(Vec3 boat, int ringsCounted) {
  const auto* pointer = rt_.findObjectOfType<TargetPointer>();
  const GameObject* target = pointer ? pointer->currentTarget() : nullptr;
  // The route advances only on this path, when the pointer has no target to show.
  if (!target) return route_.next(boat, ringsCounted);
  shown_.name = target->path();
  const auto* gm = rt_.findObjectOfType<GameManager>();
  if (target->getComponent<finishscript>() || target->getComponent<finishScript>()) {
    shown_.kind = PointKind::Finish;
    shown_.position = pointInsideBox(*target, boat, kIntoFinish);
  } else if (gm && std::count(gm->Rings.begin(), gm->Rings.end(), target) > 0) {
    shown_.kind = PointKind::Ring;
    shown_.position = pointInsideBox(*target, boat, kMiddle);  // through its middle
  } else {
    shown_.kind = PointKind::Current;
    shown_.position = target->transform().position();
  }
  // The same object is refilled on each call, so look copies it into the sighting.
  return &shown_;
}

Sighting Sight::look(const boat& b, int ringsCounted, double now) {
  Sighting s;
  s.at = now;
  const Transform& t = b.transform();
  s.position = t.position();
  s.forward = t.forward();
  s.speed = b.rbodyvalue;
  const auto* body = b.gameObject().getComponent<Rigidbody>();
  s.turnRate = body ? glm::degrees(body->angularVelocity.y) : 0;
  if (const RoutePoint* target = next_.at(s.position, ringsCounted)) s.target = *target;
  watch_.look(rt_, b.gameObject(), now);
  s.obstacles = watch_.obstacles();
  // Only the sighting's copy loses its drift; the watch keeps its own.
  for (Obstacle& o : s.obstacles) o.velocity = Vec3(0);
  return s;
}

void Hindsight::see(Sighting s) { seen_.push_back(std::move(s)); }

// Drops the front while the one behind it is old enough too. With a delay of 0.3 at clock 10,
// sightings from 9.5, 9.6 and 9.8 leave 9.6 in front. Dropped ones are gone, so sightings must
// arrive in time order and the clock must not run back.
const Sighting& Hindsight::now(double clock) {
  while (seen_.size() > 1 && seen_[1].at <= clock - delay_) seen_.pop_front();
  return seen_.front();
}

}  // namespace rp::bot
