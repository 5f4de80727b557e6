#include "engine/render/minimap_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"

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
      .field("heading", &MinimapOverlay::heading)
      .field("headingEase", &MinimapOverlay::headingEase)
      .op("SetTarget", &MinimapOverlay::SetTarget);
}

GameObject* MinimapOverlay::followed() const { return target ? target : player_; }

// The boat yaws a little with every stroke; the map eases after it so the course does not
// shiver under the player's eye.
void MinimapOverlay::lateUpdate() {
  if (!target && (!player_ || player_->destroyed())) player_ = runtime().findWithTag("player");
  GameObject* f = followed();
  if (!f) return;
  Vec3 bow = f->transform().forward();
  if (std::hypot(bow.x, bow.z) < 1e-3f) return;
  float want = glm::degrees(std::atan2(bow.x, bow.z));
  float turn = std::remainder(want - heading, 360.0f);
  float share = std::clamp(runtime().time().delta() * headingEase, 0.0f, 1.0f);
  heading = std::remainder(heading + turn * share, 360.0f);
}

Vec3 MinimapOverlay::centre() const {
  GameObject* f = followed();
  return f ? f->transform().position() : Vec3(0);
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

Vec2 MinimapOverlay::mapPoint(Vec3 world, Vec3 square, bool& within) const {
  Vec3 d = world - centre();
  float h = glm::radians(heading);
  // Right of the heading is right on the map, along it is up.
  Vec2 local(d.x * std::cos(h) - d.z * std::sin(h), d.x * std::sin(h) + d.z * std::cos(h));
  Vec2 unit = local / std::max(viewRadius, 1.0f);  // -1..1 across the map
  within = std::abs(unit.x) <= 1 && std::abs(unit.y) <= 1;
  float half = square.z * 0.5f;
  return Vec2(square.x, square.y) + Vec2(half) + unit * half;
}

}  // namespace rp
