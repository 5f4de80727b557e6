#pragma once
// A button. Clicks (a press and release over it) run `onClick`; hold buttons such as the paddles
// and the race button run `onPress` when a finger goes down on them and `onRelease` when that
// finger lifts, wherever it is by then. Each finger counts on its own, so two fingers on one
// button press it twice.
#include <vector>

#include "engine/core/call_binding.h"
#include "engine/ui/selectable.h"

namespace rp {

class Button : public Selectable {
  RP_COMPONENT(Button)

 public:
  std::vector<CallBinding> onClick;
  std::vector<CallBinding> onPress;
  std::vector<CallBinding> onRelease;

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onPointerClick(const PointerEvent& e) override;
};

}  // namespace rp
