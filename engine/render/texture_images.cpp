/*
 * Computes texture images from formulas, with no files involved. A name picks a shading function,
 * and fill() calls it once per pixel with coordinates in the unit square. The shaders mostly blend
 * two colours by layered noise, which rests on an integer hash of lattice points. With fixed seeds
 * and no stored state, a name gives the same picture on every call.
 */
#include "engine/render/texture_images.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/math.h"

namespace rp {

namespace {

constexpr int kSize = 256;

// Unsigned arithmetic wraps by definition, so the mixing is repeatable. The result lies between 0
// and 1.
float hash(int x, int y, int seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float(h ^ (h >> 16)) / 4294967295.0f;
}

// Value noise that repeats every `period` lattice cells, so the texture tiles without seams.
float tiledNoise(float x, float y, int period, int seed) {
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float fx = x - float(x0), fy = y - float(y0);
  // Wraps lattice indices into the period, negatives included: with period 4, -1 becomes 3 and 4
  // becomes 0. That last case joins the right edge to the left.
  auto at = [&](int i, int j) {
    return hash(((i % period) + period) % period, ((j % period) + period) % period, seed);
  };
  // Smoothed weights have zero slope at the cell borders, which keeps the lattice from showing as
  // creases.
  float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return top + (bottom - top) * sy;
}

// Octaves of tiled noise over the unit square (u, v in [0, 1)).
float fractal(float u, float v, int basePeriod, int octaves, int seed) {
  float sum = 0, weight = 0, amp = 1;
  // The period doubles together with the frequency, so each octave still tiles. Three octaves
  // weigh 1, 0.5 and 0.25, and dividing by their sum of 1.75 keeps the result between 0 and 1.
  for (int o = 0, p = basePeriod; o < octaves; ++o, p *= 2, amp *= 0.5f) {
    sum += amp * tiledNoise(u * float(p), v * float(p), p, seed + o);
    weight += amp;
  }
  return sum / weight;
}

Vec3 mixColor(Vec3 a, Vec3 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// Samples at pixel centres and rounds to the nearest level, so 0.5 becomes 128. Only three
// channels are written; alpha keeps the 255 it was filled with.
void fill(TextureImage& out, const std::function<Vec3(float, float)>& shade) {
  out.width = out.height = kSize;
  out.rgba.assign(size_t(kSize * kSize * 4), 255);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      Vec3 c = shade((float(x) + 0.5f) / kSize, (float(y) + 0.5f) / kSize);
      uint8_t* p = &out.rgba[size_t((y * kSize + x) * 4)];
      for (int k = 0; k < 3; ++k) p[k] = uint8_t(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
    }
}

Vec3 water(float u, float v) {
  // Ridges where the noise crosses its middle read as the bright crests of small waves.
  float n = fractal(u, v, 4, 4, 11);
  // Peaks at 1 where n is 0.5 and reaches 0 once n is a sixth away. At n = 0.55 it is 0.7, and the
  // squared, scaled blend below is about 0.39.
  float crest = 1 - std::min(std::abs(n - 0.5f) * 6.0f, 1.0f);
  // The shift runs past 1, which is fine because the noise wraps; it and the other seed keep the
  // body colour unrelated to the crests.
  float body = fractal(u + 0.37f, v + 0.11f, 2, 3, 29);
  Vec3 c = mixColor({0.07f, 0.27f, 0.42f}, {0.16f, 0.45f, 0.6f}, body);
  return mixColor(c, {0.7f, 0.86f, 0.92f}, crest * crest * 0.8f);
}

Vec3 wood(float u, float v) {
  // The phase grows by 24 half turns over v, which is 12 whole bands, so the sine meets itself at
  // the edge. The noise term bends the bands.
  float grain = std::sin((v * 24 + fractal(u, v, 2, 3, 5) * 6) * 3.14159f) * 0.5f + 0.5f;
  return mixColor({0.42f, 0.27f, 0.14f}, {0.62f, 0.44f, 0.26f},
                  grain * 0.7f + 0.3f * fractal(u, v, 16, 2, 7));
}

Vec3 grass(float u, float v) {
  float n = fractal(u, v, 8, 4, 3);
  return mixColor({0.16f, 0.36f, 0.12f}, {0.36f, 0.58f, 0.2f}, n);
}

Vec3 sand(float u, float v) {
  // Multiplying by kSize recovers the pixel's own column and row, giving every pixel its own
  // speckle on top of the smooth noise.
  float n = fractal(u, v, 16, 3, 17) * 0.7f + hash(int(u * kSize), int(v * kSize), 23) * 0.3f;
  return mixColor({0.72f, 0.63f, 0.45f}, {0.9f, 0.82f, 0.62f}, n);
}

// Eight squares each way, 32 pixels wide; the even count keeps the pattern alternating across the
// seam.
Vec3 checker(float u, float v) {
  bool odd = (int(u * 8) + int(v * 8)) % 2 == 1;
  return odd ? Vec3(0.25f) : Vec3(0.85f);
}

}  // namespace

const std::vector<std::string>& proceduralTextureNames() {
  static const std::vector<std::string> names = {"water", "wood",    "grass",
                                                 "sand",  "checker", "white"};
  return names;
}

bool buildProceduralTexture(std::string_view name, TextureImage& out) {
  if (name == "water") return fill(out, water), true;
  if (name == "wood") return fill(out, wood), true;
  if (name == "grass") return fill(out, grass), true;
  if (name == "sand") return fill(out, sand), true;
  if (name == "checker") return fill(out, checker), true;
  // An empty name also means white, which leaves a surface's colour unchanged when the lit shader
  // multiplies by it. The 64 bytes are 4 by 4 pixels of 4 channels.
  if (name == "white" || name.empty()) {
    out = {4, 4, std::vector<uint8_t>(64, 255)};
    return true;
  }
  return false;
}

}  // namespace rp
