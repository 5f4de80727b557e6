#include "engine/render/panel_fill.h"

#include <algorithm>

#include "engine/render/ui_painter.h"
#include "engine/ui/sprite_shapes.h"

namespace rp {

namespace {

// As the sprite shapes draw them: a rounded panel's corner radius against its shorter side.
constexpr float kCornerShare = 0.25f;
// Sides of the polygon a round sprite is drawn in: 16 leave out a fifth of the square.
constexpr int kDiscSides = 16;

// The part [from, to] (shares of the rectangle from its lower left) with the sprite's matching
// texels.
void part(UiPainter& p, Vec2 min, Vec2 size, Vec2 from, Vec2 to, Color c, GLuint texture) {
  p.quad(min + size * from, min + size * to, {from.x, 1 - to.y}, {to.x, 1 - from.y}, c, texture);
}

void rounded(UiPainter& p, glm::ivec2 texels, Vec2 min, Vec2 max, Color c, GLuint texture) {
  const float radius = kCornerShare * float(std::min(texels.x, texels.y));
  const Vec2 r(radius / float(texels.x), radius / float(texels.y));  // shares of the rectangle
  const Vec2 size = max - min;
  part(p, min, size, {0, 0}, r, c, texture);
  part(p, min, size, {1 - r.x, 0}, {1, r.y}, c, texture);
  part(p, min, size, {0, 1 - r.y}, {r.x, 1}, c, texture);
  part(p, min, size, Vec2(1) - r, {1, 1}, c, texture);
  // What is left is opaque in the sprite: a cross of flat fills.
  p.fill(min + size * Vec2(0, r.y), min + size * Vec2(1, 1 - r.y), c);
  p.fill(min + size * Vec2(r.x, 0), min + size * Vec2(1 - r.x, r.y), c);
  p.fill(min + size * Vec2(r.x, 1 - r.y), min + size * Vec2(1 - r.x, 1), c);
}

// The sprite's circle fills the shorter side. Its soft edge reaches half a texel past it and the
// filtering half a texel more; the polygon keeps a little more room than that.
constexpr float kEdgeTexels = 2.0f;
// Half the side of the square inside a circle, per unit of its radius.
constexpr float kInscribedSquare = 0.7071f;

void round(UiPainter& p, glm::ivec2 texels, Vec2 min, Vec2 max, Color c, GLuint texture) {
  const Vec2 size = max - min;
  const float unitsPerTexel = size.x / float(texels.x);
  const float radius = 0.5f * std::min(size.x, size.y) + kEdgeTexels * unitsPerTexel;
  p.disc(min, max, (min + max) * 0.5f, radius, kDiscSides, c, texture);
  // An opaque button hides the view behind it: at least the square inside its solid circle.
  if (c.a >= 1) {
    const float solid = 0.5f * std::min(size.x, size.y) - kEdgeTexels * unitsPerTexel;
    const Vec2 half(solid * kInscribedSquare);
    p.cover((min + max) * 0.5f - half, (min + max) * 0.5f + half);
  }
}

}  // namespace

bool drawPanel(UiPainter& painter, const std::string& sprite, glm::ivec2 texels, Vec2 min,
               Vec2 max, Color color, GLuint texture) {
  if (texels.x < 1 || texels.y < 1) return false;
  const std::optional<ProceduralSprite> shape =
      sprite.empty() ? std::optional(ProceduralSprite::Solid) : proceduralSprite(sprite);
  if (!shape) return false;
  switch (*shape) {
    case ProceduralSprite::Solid:
      painter.fill(min, max, color);
      return true;
    case ProceduralSprite::Rounded:
      rounded(painter, texels, min, max, color, texture);
      return true;
    case ProceduralSprite::Circle:
      round(painter, texels, min, max, color, texture);
      return true;
    default:
      return false;
  }
}

}  // namespace rp
