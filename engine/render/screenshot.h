#pragma once
// Reads back what the current framebuffer shows and writes it as a PNG, rows top first.
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace rp {

// RGBA8 pixels of the whole framebuffer, the top row first.
std::vector<unsigned char> readPixels(glm::ivec2 size);
bool writePng(const std::string& path, glm::ivec2 size, const std::vector<unsigned char>& rgba,
              std::string& error);
bool saveScreenshot(const std::string& path, glm::ivec2 size, std::string& error);

}  // namespace rp
