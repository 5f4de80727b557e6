#pragma once
// Hands the pointer events of the widget it sits on to every component of another object: the
// garage camera is no widget, so a transparent panel over the boat hears the drags for it.
#include "engine/core/reflect.h"

namespace rp {

class PointerRelay : public Component {
  RP_COMPONENT(PointerRelay)

 public:
  GameObject* receiver = nullptr;

  void onPointerDown(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;

 private:
  template <class Fn>
  void relay(Fn&& fn);
};

}  // namespace rp
