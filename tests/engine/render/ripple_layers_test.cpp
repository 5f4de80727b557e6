#include "engine/render/ripple_layers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rp {
namespace {

// A smooth repeating tile with detail in both directions, so a shifted, slanted or wrongly
// repeated layer shows as a different value rather than drowning in interpolation error.
TextureImage smoothTile(int size) {
  TextureImage tile{size, size, std::vector<uint8_t>(size_t(size * size * 4), 255)};
  constexpr float kTurn = 6.2831853f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = (float(x) + 0.5f) / float(size), v = (float(y) + 0.5f) / float(size);
      const float channels[3] = {0.5f + 0.4f * std::sin(kTurn * (u + 2 * v)),
                                 0.5f + 0.4f * std::cos(kTurn * (2 * u - v)),
                                 0.5f + 0.4f * std::sin(kTurn * v)};
      for (int k = 0; k < 3; ++k)
        tile.rgba[size_t((y * size + x) * 4 + k)] = uint8_t(channels[k] * 255.0f + 0.5f);
    }
  return tile;
}

// What the water showed when it read both layers of the tile itself.
Vec3 bothLayers(const TextureImage& tile, Vec2 uv) {
  return glm::mix(Vec3(sampleRepeating(tile, uv)),
                  Vec3(sampleRepeating(tile, secondRippleLayerAt(uv))), 0.4f);
}

// The water reads the layered image once at vUv / (2, 8); anywhere on a river, beyond the
// image's repeat and on either side of its seams, that gives what the two reads gave.
TEST(RippleLayers, OneReadGivesBothLayersAnywhereOnTheRiver) {
  const Vec2 points[] = {{0.3f, 0.7f},    {1.999f, 7.999f}, {2.001f, 8.001f},
                         {-1.7f, 5.2f},   {3.9f, 17.45f},   {12.25f, -9.5f},
                         {7.5f, 52.49f}, {-30.1f, 380.6f}};
  for (int size : {32, 512}) {
    const TextureImage tile = smoothTile(size);
    TextureImage layered;
    layerRipples(tile, layered);
    // Large tiles are sampled down so the image stays a few MB.
    const int texels = std::min(size, kRippleLayerTexels);
    ASSERT_EQ(layered.width, texels * kRippleLayerTilesU) << size;
    ASSERT_EQ(layered.height, texels * kRippleLayerTilesV) << size;
    for (Vec2 uv : points) {
      const Vec2 read = uv / Vec2(kRippleLayerTilesU, kRippleLayerTilesV);
      const Vec3 got = Vec3(sampleRepeating(layered, read)), want = bothLayers(tile, uv);
      for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(got[k], want[k], 0.02f) << "tile " << size << " at " << uv.x << ", " << uv.y;
    }
  }
}

}  // namespace
}  // namespace rp
