#include "engine/ui/button.h"

#include "engine/core/pointer_event.h"

namespace rp {

RP_REGISTER(Button)

void Button::reflect(Reflect<Button>& r) {
  reflectSelectable(r);
  r.field("onClick", &Button::onClick)
      .field("onPress", &Button::onPress)
      .field("onRelease", &Button::onRelease);
}

void Button::onPointerDown(const PointerEvent& e) {
  if (!interactable) return;
  Selectable::onPointerDown(e);
  fire(onPress, "press");
}

void Button::onPointerUp(const PointerEvent& e) {
  bool wasHeld = letGo(e.pointerId);
  applyTint();
  // A press always gets its release, even if the button stopped being interactable meanwhile.
  if (wasHeld) fire(onRelease, "release");
}

void Button::onPointerClick(const PointerEvent&) {
  if (interactable) fire(onClick, "click");
}

}  // namespace rp
