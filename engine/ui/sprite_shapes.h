#pragma once
// The game's procedural sprites: simple shapes drawn from distance functions at whatever size a
// widget needs, white with the shape in the alpha channel so that an image's colour tints them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace rp {

struct SpriteImage;

enum class ProceduralSprite : uint8_t {
  Solid,    // "solid": the whole rectangle
  Rounded,  // "rounded": a rectangle with rounded corners, for buttons and panels
  Circle,   // "circle"
  Ring,     // "ring": button borders in the tutorial
  Arrow,    // "arrow": pointing up; "arrow down", "arrow left", "arrow right" turn it
  ArrowDown,
  ArrowLeft,
  ArrowRight,
  Hand,    // "hand": the tutorial's pointing hand
  Coin,    // "coin": the coin balance
  Paddle,  // "paddle": the paddle buttons' icon
  Lock,    // "lock": locked levels and boats
};

std::optional<ProceduralSprite> proceduralSprite(std::string_view name);
const std::vector<std::string>& proceduralSpriteNames();  // in the enum's order

// Signed distance in pixels from the shape's edge at point p of a width x height sprite (pixels
// from the bottom left); negative inside. Shapes other than the rectangles keep their aspect
// and sit in the centred square.
float spriteDistance(ProceduralSprite shape, Vec2 p, Vec2 size);

// Draws the shape, antialiased over one pixel.
void rasterizeSprite(ProceduralSprite shape, int width, int height, SpriteImage& out);

}  // namespace rp
