/*
 * Draws shapes by evaluating a signed distance, negative inside, at each pixel centre. Basic
 * shapes are combined by unite and cut into icons on a unit square; spriteDistance scales that
 * square to pixels, and rasterizeSprite turns the distance into alpha. Names map to shapes by
 * their position in one list.
 */
#include "engine/ui/sprite_shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/sprite_image.h"

namespace rp {
namespace {

// Distance functions on the unit square [-1, 1]^2, y up.
float circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }

// q is measured from a box shrunk by radius, and subtracting radius at the end rounds the corners.
// At the centre of a box with half size (3, 2) and radius 0.5, q is (-2.5, -1.5) and the result
// -1.5 - 0.5 = -2, the distance to the nearest side.
float box(Vec2 p, Vec2 c, Vec2 half, float radius) {
  Vec2 q = glm::abs(p - c) - half + radius;
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float capsule(Vec2 p, Vec2 a, Vec2 b, float r) {
  Vec2 pa = p - a, ba = b - a;
  // Clamping the projection to the segment gives the round ends. The two end points must differ,
  // or this divides by zero.
  float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}

// A triangle with counter-clockwise corners; exact inside, close enough outside for one pixel
// of antialiasing.
float triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  auto edge = [&](Vec2 u, Vec2 v) {
    // The normal points to the right of u to v, which is outward only for counter-clockwise
    // corners; the other order would turn the signs round.
    Vec2 n = glm::normalize(Vec2(v.y - u.y, u.x - v.x));
    return glm::dot(p - u, n);
  };
  return std::max({edge(a, b), edge(b, c), edge(c, a)});
}

// An ellipse with semi-axes `axes` along `dir` and across it.
float ellipse(Vec2 p, Vec2 c, Vec2 dir, Vec2 axes) {
  Vec2 d = p - c;
  // dir must have unit length for these projections to be distances along and across it.
  Vec2 q(glm::dot(d, dir), glm::dot(d, Vec2(-dir.y, dir.x)));
  // Zero exactly on the edge but approximate elsewhere: with axes 0.34 and 0.17, a point 0.68
  // along the long axis gives 0.17 where the true gap is 0.34.
  return (glm::length(q / axes) - 1.0f) * std::min(axes.x, axes.y);
}

float unite(float a, float b) { return std::min(a, b); }
// Inside a and outside b: negating b swaps its inside and outside.
float cut(float a, float b) { return std::max(a, -b); }

float arrowUp(Vec2 p) {
  float head = triangle(p, {-0.9f, 0.05f}, {0.9f, 0.05f}, {0, 0.95f});
  // The shaft reaches up to y = 0.1, past the head's base at 0.05, so no seam shows between them.
  return unite(head, box(p, {0, -0.42f}, {0.28f, 0.52f}, 0));
}

float hand(Vec2 p) {
  float palm = box(p, {0.05f, -0.45f}, {0.5f, 0.45f}, 0.2f);
  float finger = capsule(p, {-0.27f, -0.1f}, {-0.27f, 0.85f}, 0.17f);
  float thumb = capsule(p, {0.45f, -0.45f}, {0.78f, -0.02f}, 0.15f);
  return unite(unite(palm, finger), thumb);
}

float coin(Vec2 p) {
  // Negative for radii from 0.66 to 0.78, a band that cut makes transparent.
  float groove = std::abs(glm::length(p) - 0.72f) - 0.06f;
  return cut(circle(p, {0, 0}, 1), groove);
}

float paddle(Vec2 p) {
  Vec2 dir = glm::normalize(Vec2(1, 1));
  float shaft = capsule(p, -dir * 0.8f, dir * 0.8f, 0.07f);
  float blades = unite(ellipse(p, dir * 0.98f, dir, {0.34f, 0.17f}),
                       ellipse(p, -dir * 0.98f, dir, {0.34f, 0.17f}));
  return unite(shaft, blades);
}

float lock(Vec2 p) {
  float body = box(p, {0, -0.35f}, {0.75f, 0.6f}, 0.12f);
  Vec2 c(0, 0.35f);
  // The arc counts only above its centre; the huge value below lets the straight legs win in
  // unite. They carry on at the same width and end inside the body, whose top is at 0.25.
  float arc = p.y >= c.y ? std::abs(glm::length(p - c) - 0.45f) - 0.13f : 1e9f;
  float legs = unite(capsule(p, {-0.45f, c.y}, {-0.45f, 0}, 0.13f),
                     capsule(p, {0.45f, c.y}, {0.45f, 0}, 0.13f));
  float keyhole = unite(circle(p, {0, -0.22f}, 0.16f), box(p, {0, -0.5f}, {0.06f, 0.25f}, 0));
  return cut(unite(body, unite(arc, legs)), keyhole);
}

// Turned arrows turn the sample point, not the shape: for ArrowLeft, (-0.95, 0) becomes (0, 0.95),
// the tip of the upright arrow.
float unitShape(ProceduralSprite shape, Vec2 p) {
  switch (shape) {
    case ProceduralSprite::Circle:
      return circle(p, {0, 0}, 1);
    case ProceduralSprite::Ring:
      return std::abs(glm::length(p) - 0.82f) - 0.16f;
    case ProceduralSprite::Arrow:
      return arrowUp(p);
    case ProceduralSprite::ArrowDown:
      return arrowUp({p.x, -p.y});
    case ProceduralSprite::ArrowLeft:
      return arrowUp({p.y, -p.x});
    case ProceduralSprite::ArrowRight:
      return arrowUp({p.y, p.x});
    case ProceduralSprite::Hand:
      return hand(p);
    case ProceduralSprite::Coin:
      return coin(p);
    case ProceduralSprite::Paddle:
      return paddle(p);
    case ProceduralSprite::Lock:
      return lock(p);
    default:
      return -1;
  }
}

}  // namespace

// The order must match ProceduralSprite, because proceduralSprite casts the index: "arrow down" at
// index 5 is ArrowDown.
const std::vector<std::string>& proceduralSpriteNames() {
  static const std::vector<std::string> names = {"solid", "rounded",    "circle",     "ring",
                                                 "arrow", "arrow down", "arrow left", "arrow right",
                                                 "hand",  "coin",       "paddle",     "lock"};
  return names;
}

std::optional<ProceduralSprite> proceduralSprite(std::string_view name) {
  const auto& names = proceduralSpriteNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return ProceduralSprite(i);
  return std::nullopt;
}

float spriteDistance(ProceduralSprite shape, Vec2 p, Vec2 size) {
  Vec2 half = size * 0.5f;
  if (shape == ProceduralSprite::Solid) return box(p, half, half, 0);
  if (shape == ProceduralSprite::Rounded) {
    // A button's corners are a quarter of its height; a panel's stay a button's size, so a big
    // card keeps room in its corners for what it holds.
    constexpr float kMaxCornerPixels = 40;
    // A 100 x 40 button gets a radius of 10; a 400 x 300 panel would get 75 and is held at 40.
    return box(p, half, half, std::min(0.25f * std::min(size.x, size.y), kMaxCornerPixels));
  }
  // The other shapes keep their aspect: the unit square maps onto the centred square.
  float scale = 0.5f * std::min(size.x, size.y);
  // Multiplying by scale turns the unit distance back into pixels, which the one-pixel
  // antialiasing needs.
  return unitShape(shape, (p - half) / scale) * scale;
}

void rasterizeSprite(ProceduralSprite shape, int width, int height, SpriteImage& out) {
  out.width = std::max(width, 0);
  out.height = std::max(height, 0);
  // White everywhere; only the alpha byte is rewritten below.
  out.rgba.assign(size_t(out.width) * size_t(out.height) * 4, 255);
  Vec2 size(float(out.width), float(out.height));
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      // Rows run from the top; distances are measured from the bottom left.
      Vec2 p(float(x) + 0.5f, size.y - float(y) - 0.5f);
      // Full at half a pixel inside the edge, zero at half a pixel outside; right on the edge 0.5
      // is stored as 128.
      float coverage = std::clamp(0.5f - spriteDistance(shape, p, size), 0.0f, 1.0f);
      out.rgba[size_t((y * out.width + x) * 4 + 3)] = uint8_t(std::lround(coverage * 255));
    }
  }
}

}  // namespace rp
