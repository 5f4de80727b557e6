/*
 * Keeps the pointers holding a widget and tints its graphic to match. Pointer events change the
 * list first and apply the tint second, because the colour is chosen from the press state.
 * Disabling empties the list, and destruction tells the event system to forget the object.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/core/pointer_event.h"
#include "engine/core/runtime.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace rp {

bool Selectable::isPressedBy(int pointerId) const {
  return std::find(pressedBy_.begin(), pressedBy_.end(), pointerId) != pressedBy_.end();
}

Graphic* Selectable::graphic() const {
  if (targetGraphic && !targetGraphic->destroyed()) return targetGraphic;
  const GameObject& o = gameObject();
  // The lookup is cached until the object's component version changes, so adding or removing a
  // component must change that version or this pointer goes stale.
  if (ownGraphicFor_ != o.componentsVersion()) {
    ownGraphic_ = o.getComponent<Graphic>();
    ownGraphicFor_ = o.componentsVersion();
  }
  return ownGraphic_;
}

Color Selectable::stateColor() const {
  // Being disabled wins over being pressed.
  if (!interactable) return disabledColor;
  return isPressed() ? pressedColor : normalColor;
}

void Selectable::applyTint() {
  if (Graphic* g = graphic()) g->setTint(stateColor());
}

void Selectable::onPointerDown(const PointerEvent& e) {
  // Each id is held once, because letGo erases a single entry and a duplicate would outlive the
  // release.
  if (!isPressedBy(e.pointerId)) pressedBy_.push_back(e.pointerId);
  applyTint();
}

void Selectable::onPointerUp(const PointerEvent& e) {
  letGo(e.pointerId);
  applyTint();
}

bool Selectable::letGo(int pointerId) {
  auto it = std::find(pressedBy_.begin(), pressedBy_.end(), pointerId);
  if (it == pressedBy_.end()) return false;
  pressedBy_.erase(it);
  return true;
}

void Selectable::onDisable() {
  // Hidden while held, it hears no release (its components are off); shown again, it starts
  // from its normal look rather than stuck pressed.
  pressedBy_.clear();
  if (Graphic* g = graphic()) g->setTint(interactable ? normalColor : disabledColor);
}

void Selectable::onDestroy() {
  if (auto* events = runtime().service<EventSystem>()) events->forget(gameObject());
}

bool Selectable::probeExtra(std::string_view name, nlohmann::json& out) const {
  return probeEnabled(*this, name, out);
}

bool Selectable::setExtra(std::string_view name, const nlohmann::json& value) {
  return setEnabledExtra(*this, name, value);
}

// A failed call does not stop those after it. The warning here is for calls whose component is
// null or destroyed.
void Selectable::fire(const std::vector<CallBinding>& calls, const char* what) const {
  for (const CallBinding& call : calls) {
    if (call.fire()) continue;
    // A call on a named component reports its own failure.
    if (call.component && !call.component->destroyed()) continue;
    runtime().log().warn(gameObject().path() + ": " + what + " call \"" + call.op +
                         "\" reached no component");
  }
}

}  // namespace rp
