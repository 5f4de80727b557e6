#pragma once
// What the novice sees of the race: its own boat, the next target as the HUD's pointer shows it,
// and what floats around it where it is now (a beginner does not work out where a drifting log
// will be). It sees all of it late, by its reaction time.
#include <deque>
#include <optional>
#include <vector>

#include "app/bot/obstacles.h"
#include "app/bot/route.h"
#include "engine/core/math.h"

namespace rp {
class Runtime;
class boat;
}  // namespace rp

namespace rp::bot {

struct Sighting {
  double at = 0;  // game seconds
  Vec3 position{0};
  Vec3 forward{0, 0, 1};
  float speed = 0;
  float turnRate = 0;  // degrees a second, positive to starboard
  std::optional<RoutePoint> target;
  std::vector<Obstacle> obstacles;  // where they are, not where they go
};

// The next target, as the pointer on the HUD points the player to it: the next ring in order in
// a checkpoint race, the marker the current carries the boat to in a crossing, then the finish.
// Everything else about the level (paths, clocks) stays hidden from the novice. A HUD without a
// pointer leaves it the course's points in order, as it can see them on the water.
class NextTarget {
 public:
  NextTarget(Runtime& rt, Vec3 start) : rt_(rt), route_(extractRoute(rt, start), start) {}
  const RoutePoint* at(Vec3 boat, int ringsCounted);

 private:
  Runtime& rt_;
  RouteProgress route_;
  RoutePoint shown_;
};

class Sight {
 public:
  Sight(Runtime& rt, Vec3 start) : rt_(rt), next_(rt, start) {}
  Sighting look(const boat& b, int ringsCounted, double now);
  // Something the boat ran into and could not tell from the water (a jetty, a stretch of bank).
  void bumpedInto(Vec3 where, float radius, double now) { watch_.remember(where, radius, now); }

 private:
  Runtime& rt_;
  NextTarget next_;
  ObstacleWatch watch_;
};

// Sightings as they reach the novice's hands: the one from `delay` seconds ago.
class Hindsight {
 public:
  explicit Hindsight(double delay) : delay_(delay) {}
  void see(Sighting s);
  // The latest sighting at least `delay` old, or the first one while there is none yet. Only
  // after something has been seen.
  const Sighting& now(double clock);

 private:
  double delay_;
  std::deque<Sighting> seen_;
};

}  // namespace rp::bot
