#include "engine/render/minimap_overlay.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"

namespace rp {

RP_REGISTER(MinimapOverlay)

void MinimapOverlay::reflect(Reflect<MinimapOverlay>& r) {
  r.field("target", &MinimapOverlay::target)
      .field("viewRadius", &MinimapOverlay::viewRadius)
      .field("size", &MinimapOverlay::size)
      .field("anchor", &MinimapOverlay::anchor)
      .field("margin", &MinimapOverlay::margin)
      .field("frameColor", &MinimapOverlay::frameColor)
      .field("markerColor", &MinimapOverlay::markerColor)
      .op("SetTarget", &MinimapOverlay::SetTarget);
}

Vec3 MinimapOverlay::screenSquare(Vec2 screen) const {
  // Placed by a rectangle on a canvas, the map is the largest square centred in it, so the HUD's
  // anchors keep it clear of the other widgets at every size.
  if (gameObject().getComponent<RectTransform>()) {
    if (auto rect = widgetScreenRect(gameObject())) {
      float side = std::min(rect->size.x, rect->size.y);
      Vec2 corner = rect->center() - Vec2(side * 0.5f);
      return {corner.x, corner.y, side};
    }
  }
  float unit = screen.y / 720.0f;  // sized like the HUD, which is laid out for 720 lines
  float side = std::min(size * unit, std::min(screen.x, screen.y));
  float m = margin * unit;
  Vec2 a = glm::clamp(anchor, Vec2(0), Vec2(1));
  Vec2 free = screen - Vec2(side + 2 * m);
  Vec2 corner = Vec2(m) + free * a;
  return {corner.x, corner.y, side};
}

}  // namespace rp
