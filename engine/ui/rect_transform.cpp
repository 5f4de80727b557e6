/*
 * Turns anchors and offsets into rectangles: rectIn does the arithmetic for a given parent, while
 * the other queries go through the canvas layout and give none when it has no answer.
 */
#include "engine/ui/rect_transform.h"

#include "engine/ui/ui_layout.h"

namespace rp {

RP_REGISTER(RectTransform)

void RectTransform::reflect(Reflect<RectTransform>& r) {
  r.field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("offsetMin", &RectTransform::offsetMin)
      .field("offsetMax", &RectTransform::offsetMax)
      .field("pivot", &RectTransform::pivot);
}

bool RectTransform::probeExtra(std::string_view name, nlohmann::json& out) const {
  if (name != "screenRect") return false;
  const std::optional<Rect> r = widgetScreenRect(gameObject());
  // A widget without a screen place still answers the probe, with null, so true here means only
  // that the name is known.
  out = r ? nlohmann::json::array({r->min.x, r->min.y, r->max().x, r->max().y}) : nlohmann::json();
  return true;
}

// The pivot's place is read before the offsets change. With offsets -50 and 50 and pivot 0, it is
// -50, so a size of 200 gives -50 and 150.
void RectTransform::setSizeDelta(Vec2 size) {
  Vec2 at = anchoredPosition();
  offsetMin = at - size * pivot;
  offsetMax = at + size * (Vec2(1) - pivot);
}

void RectTransform::setAnchoredPosition(Vec2 position) {
  Vec2 shift = position - anchoredPosition();
  offsetMin += shift;
  offsetMax += shift;
}

// In a parent 400 wide starting at 0, the default anchors and offsets give 150 to 250.
Rect RectTransform::rectIn(const Rect& parent) const {
  Vec2 lo = parent.min + parent.size * anchorMin + offsetMin;
  Vec2 hi = parent.min + parent.size * anchorMax + offsetMax;
  return {lo, hi - lo};
}

std::optional<Rect> RectTransform::parentRect() const {
  GameObject* parent = gameObject().parent();
  if (!parent) return std::nullopt;
  auto layout = widgetLayout(*parent);
  if (!layout) return std::nullopt;
  return layout->rect;
}

std::optional<Rect> RectTransform::rect() const {
  auto layout = widgetLayout(gameObject());
  if (!layout) return std::nullopt;
  return layout->rect;
}

std::optional<Rect> RectTransform::worldRect() const { return widgetRect(gameObject()); }

}  // namespace rp
