#pragma once
// The course as the autopilot sees it: the points a player steers for, in the order the game
// counts them. Checkpoint rings come first, in the level's ring order; a river crossing then
// follows the current's target points; every route ends at the finish line.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace rp {
class GameObject;
class Runtime;
}  // namespace rp

namespace rp::bot {

enum class PointKind { Ring, Current, Finish };
const char* pointKindName(PointKind kind);

struct RoutePoint {
  PointKind kind = PointKind::Finish;
  Vec3 position{0};
  std::string name;  // the scene object's path, for messages
  int ring = -1;     // the ring's place in the level's ring order
};

struct Route {
  std::vector<RoutePoint> points;
};

// Reads the route from the running level; `start` is where the boat sets off, which picks the
// near end of a wide finish line. Empty when the scene has no race controller.
Route extractRoute(Runtime& rt, Vec3 start);

// The point of a box trigger nearest to `from`, kept `margin` world units inside its faces (or
// at its middle where the box is thinner than that), so a boat steering for it ends up inside.
Vec3 pointInsideBox(const GameObject& box, Vec3 from, float margin);

// Which route point to steer for, as the boat goes. A ring is passed once the game has counted
// it; a current point once the boat is near it or beyond it; the finish is never passed.
class RouteProgress {
 public:
  RouteProgress(Route route, Vec3 start) : route_(std::move(route)), from_(start) {}
  // Null for an empty route.
  const RoutePoint* next(Vec3 boat, int ringsCounted);
  const Route& route() const { return route_; }

 private:
  bool passed(const RoutePoint& point, Vec3 boat, int ringsCounted) const;

  Route route_;
  size_t index_ = 0;
  Vec3 from_;  // where the leg toward the current point began
};

}  // namespace rp::bot
