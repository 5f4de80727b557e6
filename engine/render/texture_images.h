#pragma once
// The game's procedural textures, by name, as tileable RGBA images: "water" (ripples), "wood"
// (grain along u), "grass", "sand", "checker" and "white". Rows run from the top (v = 0).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rp {

struct TextureImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// False when no procedural texture has that name.
bool buildProceduralTexture(std::string_view name, TextureImage& out);
const std::vector<std::string>& proceduralTextureNames();

}  // namespace rp
