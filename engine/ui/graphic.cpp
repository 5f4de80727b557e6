/*
 * Mixes a widget's own colour with its tint, finds its rectangle through the canvas layout, and
 * gives widgets one shared way to probe and set "enabled".
 */
#include "engine/ui/graphic.h"

#include "engine/core/runtime.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_layout.h"

namespace rp {

Color Graphic::displayColor() const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

std::optional<Rect> Graphic::rect() const { return widgetRect(gameObject()); }

// The event system holds pointers to objects, so it must drop this one; without that service there
// is nothing to drop.
void Graphic::onDestroy() {
  if (auto* events = runtime().service<EventSystem>()) events->forget(gameObject());
}

bool Graphic::probeExtra(std::string_view name, nlohmann::json& out) const {
  return probeEnabled(*this, name, out);
}

bool Graphic::setExtra(std::string_view name, const nlohmann::json& value) {
  return setEnabledExtra(*this, name, value);
}

bool probeEnabled(const Component& c, std::string_view name, nlohmann::json& out) {
  if (name != "enabled") return false;
  out = c.enabled();
  return true;
}

// A value that is not a boolean, such as 1, is refused and changes nothing.
bool setEnabledExtra(Component& c, std::string_view name, const nlohmann::json& value) {
  if (name != "enabled" || !value.is_boolean()) return false;
  c.setEnabled(value.get<bool>());
  return true;
}

}  // namespace rp
