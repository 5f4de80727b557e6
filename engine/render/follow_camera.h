#pragma once
// Chases a target from behind and above: the camera's object eases toward a point `distance`
// behind the target's heading and `height` above it, and looks at a point a little ahead of the
// target. The heading ignores the boat's pitch and roll so waves do not shake the view. Without
// a target it takes the first active object tagged `targetTag` once one exists (the player's
// boat is spawned after the level starts). It follows game time, so a paused race holds the
// view; the game turns it off for the fixed camera mounts and on again to chase.
#include <string>

#include "engine/core/reflect.h"

namespace rp {

class FollowCamera : public Component {
  RP_COMPONENT(FollowCamera)

 public:
  GameObject* target = nullptr;
  std::string targetTag = "player";
  float distance = 7;
  float height = 3;
  float lookAhead = 2.5f;
  float lookHeight = 0.8f;
  float positionDamping = 4;  // per second: larger catches up faster
  float rotationDamping = 6;

  void SetTarget(GameObject* object);
  // Jumps straight to the chase position (a level start, a respawn).
  void Snap();

  void onEnable() override {
    if (started()) snapNext_ = false;  // back from a fixed mount: ease, do not jump
  }
  void lateUpdate() override;

 private:
  bool findTarget();
  Vec3 desiredPosition() const;
  Vec3 lookPoint() const;

  bool snapNext_ = true;
};

}  // namespace rp
