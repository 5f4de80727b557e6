#include "app/bot/sight.h"

#include "engine/core/runtime.h"
#include "engine/physics/rigidbody.h"
#include "game/paddling/boat.h"

namespace rp::bot {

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
  for (Obstacle& o : s.obstacles) o.velocity = Vec3(0);
  return s;
}

void Hindsight::see(Sighting s) { seen_.push_back(std::move(s)); }

const Sighting& Hindsight::now(double clock) {
  while (seen_.size() > 1 && seen_[1].at <= clock - delay_) seen_.pop_front();
  return seen_.front();
}

}  // namespace rp::bot
