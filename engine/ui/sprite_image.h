#pragma once
// Sprite pixels for the renderer: 8-bit RGBA, rows from the top, either drawn from a procedural
// shape (sprite_shapes.h) or read from a designer's PNG file.
#include <cstdint>
#include <string>
#include <vector>

namespace rp {

struct SpriteRef;

struct SpriteImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes

  bool empty() const { return width == 0 || height == 0; }
  // The RGBA of pixel (x, y), y counted from the top.
  const uint8_t* pixel(int x, int y) const { return &rgba[size_t((y * width + x) * 4)]; }
};

// Reads a PNG (any channel layout, converted to RGBA). False with a message naming the file
// when it is missing or not a readable image.
bool loadPngSprite(const std::string& path, SpriteImage& out, std::string& error);

// Pixels for a sprite as a widget names it: a procedural shape drawn at width x height, or a PNG
// under `contentDir`. An empty name is a white rectangle.
bool buildSprite(const SpriteRef& sprite, const std::string& contentDir, int width, int height,
                 SpriteImage& out, std::string& error);

}  // namespace rp
