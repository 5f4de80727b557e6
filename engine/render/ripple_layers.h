#pragma once
// The water's two ripple layers laid into one repeating image, so the water's pixel shader reads
// its ripples once instead of twice. The second layer lies at half scale, slanted along v, and
// the pair repeats after 2 tiles across and 8 along: the image holds that much.
#include "engine/core/math.h"
#include "engine/render/texture_images.h"

namespace rp {

// The layered image spans this many tiles of the first layer; the water reads it at vUv divided
// by them.
inline constexpr int kRippleLayerTilesU = 2;
inline constexpr int kRippleLayerTilesV = 8;
// Texels a tile at most: larger tiles are sampled down, which keeps the image at 4 MB.
inline constexpr int kRippleLayerTexels = 256;

// The second layer's coordinates at a point of the first's, both in tiles.
Vec2 secondRippleLayerAt(Vec2 uv);

// Both layers of `tile` (a repeating image), the second blended over the first at 0.4.
void layerRipples(const TextureImage& tile, TextureImage& out);

// Bilinear and repeating, each channel in 0..1; uv in tiles.
Vec4 sampleRepeating(const TextureImage& image, Vec2 uv);

}  // namespace rp
