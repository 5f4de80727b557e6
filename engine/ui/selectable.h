#pragma once
// The part of Button and Slider that the event system knows: whether presses are taken, which
// pointers hold it down, and the look of each state as a tint over its target graphic (the Image
// on its own object unless another is named).
#include <vector>

#include "engine/core/call_binding.h"
#include "engine/core/color.h"
#include "engine/core/reflect.h"
#include "engine/ui/graphic.h"

namespace rp {

struct PointerEvent;

class Selectable : public Component {
 public:
  // A selectable that is not interactable lets presses through to whatever lies beneath it.
  bool interactable = true;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  Graphic* targetGraphic = nullptr;

  bool isPressed() const { return !pressedBy_.empty(); }
  bool isPressedBy(int pointerId) const;
  Graphic* graphic() const;
  Color stateColor() const;

  // A press and release over this same widget.
  virtual void onPointerClick(const PointerEvent&) {}
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void lateUpdate() override { applyTint(); }
  void onDisable() override;
  void onDestroy() override;
  bool probeExtra(std::string_view name, nlohmann::json& out) const override;
  bool setExtra(std::string_view name, const nlohmann::json& value) override;

 protected:
  template <class T>
  static void reflectSelectable(Reflect<T>& r) {
    r.field("interactable", &Selectable::interactable)
        .field("normalColor", &Selectable::normalColor)
        .field("pressedColor", &Selectable::pressedColor)
        .field("disabledColor", &Selectable::disabledColor)
        .field("targetGraphic", &Selectable::targetGraphic);
  }
  // Forgets a pointer; true when it was holding this widget down.
  bool letGo(int pointerId);
  void applyTint();
  // Runs each call, logging the ones that reach nobody.
  void fire(const std::vector<CallBinding>& calls, const char* what) const;

 private:
  std::vector<int> pressedBy_;
  // The Image on this object, as found when its components were last changed: the tint is
  // laid on every frame.
  mutable Graphic* ownGraphic_ = nullptr;
  mutable uint32_t ownGraphicFor_ = ~0u;
};

}  // namespace rp
