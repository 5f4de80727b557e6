#pragma once
// What the autopilot steers around: logs, floating props and opponents (every solid box, ball or
// capsule on the water other than the player's own boat and the banks) and the hazard volumes
// that fail a level on entry. Each is seen from above as a circle that may be drifting.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace rp {
class GameObject;
class Runtime;
}  // namespace rp

namespace rp::bot {

struct Obstacle {
  Vec3 position{0};
  Vec3 velocity{0};          // how it drifted lately
  float radius = 0;          // of its outline on the water
  const void* id = nullptr;  // the same from one look to the next
  bool deadly = false;       // a hazard: touching it loses the level
};

class ObstacleWatch {
 public:
  // Looks at the water around the player's boat again.
  void look(Runtime& rt, const GameObject& player, double now);
  // Something the boat ran into and could not see (a stretch of bank, a jetty): kept as an
  // obstacle of its own for a while, so that the next try goes round it.
  void remember(Vec3 where, float radius, double now);
  const std::vector<Obstacle>& obstacles() const { return obstacles_; }

 private:
  struct Seen {
    Vec3 position;
    Vec3 velocity;
  };
  std::vector<Obstacle> obstacles_;
  struct Remembered {
    Obstacle obstacle;
    double until;
  };
  std::map<const void*, Seen> lastSeen_;                 // by collider, as it was at the last look
  std::vector<std::unique_ptr<Remembered>> remembered_;  // their addresses are their ids
  double lastLook_ = -1;
};

struct Clearance {
  float halfBeam = 0.8f;   // half the boat's width, with a little to spare
  float margin = 1.2f;     // water kept between the boat's side and an obstacle
  float hazardMargin = 2;  // and more of it beside a hazard
  float lookahead = 25;    // how far ahead obstacles count
  float largest = 12;      // anything wider is the scenery, not something to steer round
  float slowest = 2;       // the speed assumed when working out when the boat gets there
};

// The point to steer for on the way to a target: the target itself while the way is clear,
// otherwise one along the tangent that passes the nearest obstacle in the way with room to
// spare, on the side away from where it lies or, dead ahead, from where it drifts. Once a side
// is chosen for an obstacle it is kept while that obstacle stays in the way, so a log rocking
// on the line cannot make the boat dither.
class Avoidance {
 public:
  Avoidance() = default;
  explicit Avoidance(Clearance clearance) : k_(clearance) {}
  Vec3 aim(Vec3 boat, Vec3 target, float speed, const std::vector<Obstacle>& obstacles);
  // How far from an obstacle's middle the boat's middle keeps.
  float clearance(const Obstacle& o) const;

 private:
  Clearance k_;
  const void* passing_ = nullptr;  // the obstacle being passed
  float side_ = 0;                 // on which side: +1 starboard, -1 port
};

}  // namespace rp::bot
