#pragma once
// A perspective camera on its object, looking along the object's forward (+z) axis. Of the
// enabled cameras in active objects, the one with the highest `depth` draws the view; the game
// switches views by enabling and disabling cameras and sets the far distance by device memory.
#include "engine/core/reflect.h"

namespace rp {

class Camera : public Component {
  RP_COMPONENT(Camera)

 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;

  // World to GL view space: the game's +z forward becomes GL's -z.
  Mat4 viewMatrix() const;
  Mat4 projectionMatrix(float aspect) const;

  void onEnable() override;
  void onDisable() override;

 private:
  // The view as last worked out, and the pose it was worked out from: the renderer and the HUD's
  // pointer both ask every frame, and a camera at rest (menus, the pause) is not inverted again.
  mutable Mat4 view_{1};
  mutable Vec3 viewPosition_{0};
  mutable Quat viewRotation_{1, 0, 0, 0};
  mutable bool viewKnown_ = false;
};

// The camera that draws: enabled, in an active object, highest depth (the first one switched on
// among equals). Null when the scene has none. Running cameras list themselves, so asking costs
// no walk through the scene (the HUD's pointer asks every frame).
Camera* currentCamera(const Runtime& rt);

}  // namespace rp
