#pragma once
// Axis-aligned rectangles in canvas units (origin at the bottom left, y up), and the scale-and-
// shift maps that carry a widget's layout space onto its canvas.
#include <algorithm>

#include "engine/core/math.h"

namespace rp {

struct Rect {
  Vec2 min{0};
  Vec2 size{0};

  Vec2 max() const { return min + size; }
  Vec2 center() const { return min + size * 0.5f; }
  // Points on the edge count as inside; an empty or inverted rectangle holds nothing.
  bool contains(Vec2 p) const {
    return size.x > 0 && size.y > 0 && p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x &&
           p.y <= min.y + size.y;
  }
  bool operator==(const Rect&) const = default;
};

// p -> offset + scale * p, per axis.
struct UiMap {
  Vec2 scale{1};
  Vec2 offset{0};

  Vec2 apply(Vec2 p) const { return offset + scale * p; }
  Rect apply(const Rect& r) const {
    Vec2 a = apply(r.min), b = apply(r.max());
    Vec2 lo = glm::min(a, b);
    return {lo, glm::max(a, b) - lo};
  }
  // This map after `inner`: apply(inner.apply(p)).
  UiMap after(const UiMap& inner) const { return {scale * inner.scale, apply(inner.offset)}; }
  // Scaling by `s` about the point `pivot`.
  static UiMap scaleAbout(Vec2 pivot, Vec2 s) { return {s, pivot - s * pivot}; }
};

}  // namespace rp
