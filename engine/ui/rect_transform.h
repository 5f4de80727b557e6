#pragma once
// A widget's rectangle, placed inside its parent's rectangle: the minimum and maximum anchors are
// fractions of the parent's size, the minimum and maximum offsets are canvas pixels from those
// anchored corners. Equal anchors give a fixed-size widget pinned to a point of its parent;
// spread anchors stretch it with the parent. The pivot is where size changes and the object's
// local scale are centred.
#include <optional>

#include "engine/core/reflect.h"
#include "engine/ui/rect.h"

namespace rp {

class RectTransform : public Component {
  RP_COMPONENT(RectTransform)

 public:
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 offsetMin{-50};
  Vec2 offsetMax{50};
  Vec2 pivot{0.5f};

  // Size beyond the anchors' span, and the pivot's place relative to the anchors; setting one
  // keeps the other.
  Vec2 sizeDelta() const { return offsetMax - offsetMin; }
  void setSizeDelta(Vec2 size);
  Vec2 anchoredPosition() const { return offsetMin + sizeDelta() * pivot; }
  void setAnchoredPosition(Vec2 position);

  // This rectangle inside a parent rectangle, in the parent's layout space.
  Rect rectIn(const Rect& parent) const;
  Vec2 pivotPoint(const Rect& own) const { return own.min + own.size * pivot; }

  // On a canvas: the parent's rectangle and this one, before any scale; and this one on the
  // canvas, scales applied. None when the object is not below a canvas.
  std::optional<Rect> parentRect() const;
  std::optional<Rect> rect() const;
  std::optional<Rect> worldRect() const;

  // "screenRect": where the widget is on the screen, [left, bottom, right, top] in the screen
  // pixels input uses (origin at the bottom left), so a test driving a real touch screen knows
  // where to put its finger. Null when the object is not on a canvas.
  bool probeExtra(std::string_view name, nlohmann::json& out) const override;
};

}  // namespace rp
