#pragma once
// Turns its object to face the points of a path one after another, taking the next point when
// the object comes within reach of the present one; the last point stays faced for good. It only
// turns: whatever carries the object along the route is set up in the scene.
#include <vector>

#include "engine/core/reflect.h"

namespace rp {

class LookAtTarget : public Component {
  RP_COMPONENT(LookAtTarget)

 public:
  std::vector<GameObject*> path;  // the points to face, in order; built at start
  GameObject* PathGroup = nullptr;
  GameObject* Target = nullptr;   // the point being faced
  bool smooth = true;             // turn gradually about the vertical, or snap to face the point
  float damping = 6.0f;           // turning rate factor of the gradual turn
  int counter = 0;                // index in `path` of `Target`
  float DstanceFromPoint = 1.0f;  // straight-line reach of a point

  void start() override;
  void update() override;
  void lateUpdate() override;

  void GetPathPoints();
  void NextPoint();

 private:
  void turn();
};

}  // namespace rp
