#pragma once
// The garage camera: orbits the shown boat, turning slowly on its own, and follows the player's
// drag when dragging is allowed. It listens to the pointer events of the transparent panel it
// sits on, and to touches and the mouse axes.
#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace rp {

class RotateCamera : public Component {
  RP_COMPONENT(RotateCamera)

 public:
  GameObject* target = nullptr;  // the boat to orbit
  float distance = 10;
  float xSpeed = 250;
  float ySpeed = 120;
  float yMinLimit = -20;
  float yMaxLimit = 80;
  float rotationSpeed = 0;
  float x = 0;
  float y = 0;
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  float counter = 0;
  Vec3 mouseUpPosition{0};
  Vec3 mouseDownPosition{0};
  float xMouseMoved = 0;
  float yMouseMoved = 0;
  bool EnableTouch = false;

  static constexpr float kStartPitch = 16;
  static constexpr float kReleaseSlop = 5;  // pixels; a shorter release ends the drag at once

  void start() override;
  void update() override;
  void lateUpdate() override;
  void onPointerDown(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;

  void StartCounting();
  bool probeExtra(std::string_view name, nlohmann::json& out) const override;

  // One drag flag for every garage camera of the app.
  bool isDrag() const;
  void setDrag(bool dragging);

 private:
  bool onMobile() const;
  void endDragOnTwoFingers();
  Vec3 pointerPosition(const PointerEvent& e) const;
  void applyOrbit();
};

// Limits a pitch after folding it back by one turn at most (-400 becomes -40 first).
float ClampAngle(float angle, float min, float max);

}  // namespace rp
