#include "engine/render/ripple_layers.h"

#include <algorithm>
#include <cmath>

namespace rp {

namespace {

constexpr float kSecondLayerWeight = 0.4f;

Vec4 texel(const TextureImage& image, int x, int y) {
  x = ((x % image.width) + image.width) % image.width;
  y = ((y % image.height) + image.height) % image.height;
  const uint8_t* p = &image.rgba[size_t((y * image.width + x) * 4)];
  return Vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

}  // namespace

// Half scale, so the second layer's ripples are twice the size, and an eighth of a tile across
// for each tile along: the pair repeats after 2 x 8 tiles and the tiling never lines up.
Vec2 secondRippleLayerAt(Vec2 uv) {
  return Vec2(uv.x * 0.5f + uv.y * 0.125f + 0.31f, uv.y * 0.5f + 0.17f);
}

Vec4 sampleRepeating(const TextureImage& image, Vec2 uv) {
  const float x = uv.x * float(image.width) - 0.5f, y = uv.y * float(image.height) - 0.5f;
  const float x0 = std::floor(x), y0 = std::floor(y);
  const float fx = x - x0, fy = y - y0;
  const int i = int(x0), j = int(y0);
  const Vec4 top = glm::mix(texel(image, i, j), texel(image, i + 1, j), fx);
  const Vec4 bottom = glm::mix(texel(image, i, j + 1), texel(image, i + 1, j + 1), fx);
  return glm::mix(top, bottom, fy);
}

void layerRipples(const TextureImage& tile, TextureImage& out) {
  const int w = std::min(tile.width, kRippleLayerTexels);
  const int h = std::min(tile.height, kRippleLayerTexels);
  out.width = w * kRippleLayerTilesU;
  out.height = h * kRippleLayerTilesV;
  out.rgba.assign(size_t(out.width) * size_t(out.height) * 4, 255);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      const Vec2 uv((float(x) + 0.5f) / float(w), (float(y) + 0.5f) / float(h));
      // A full-size tile's texels sit where the image's do, so the first layer is copied as it is.
      const Vec4 first = w == tile.width && h == tile.height ? texel(tile, x, y)
                                                              : sampleRepeating(tile, uv);
      const Vec4 second = sampleRepeating(tile, secondRippleLayerAt(uv));
      const Vec4 both = glm::mix(first, second, kSecondLayerWeight);
      uint8_t* p = &out.rgba[size_t((y * out.width + x) * 4)];
      for (int k = 0; k < 4; ++k) p[k] = uint8_t(std::clamp(both[k], 0.0f, 1.0f) * 255.0f + 0.5f);
    }
}

}  // namespace rp
