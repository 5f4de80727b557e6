#include "engine/render/minimap_overlay.h"

#include <algorithm>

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
  float unit = screen.y / 720.0f;  // sized like the HUD, which is laid out for 720 lines
  float side = std::min(size * unit, std::min(screen.x, screen.y));
  float m = margin * unit;
  Vec2 a = glm::clamp(anchor, Vec2(0), Vec2(1));
  Vec2 free = screen - Vec2(side + 2 * m);
  Vec2 corner = Vec2(m) + free * a;
  return {corner.x, corner.y, side};
}

}  // namespace rp
