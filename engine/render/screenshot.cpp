/*
 * Copies the framebuffer into memory, turns it into an opaque image with the top row first, and
 * encodes that as a PNG. The encoder writes into a string first, so the file is written only once
 * encoding has succeeded.
 */
#include "engine/render/screenshot.h"

#include <stb_image_write.h>

#include <cstring>

#include "engine/core/whole_file.h"
#include "engine/render/gl.h"

namespace rp {

std::vector<unsigned char> readPixels(glm::ivec2 size) {
  std::vector<unsigned char> rgba(size_t(size.x) * size_t(size.y) * 4);
  if (rgba.empty()) return rgba;
  // Rows must arrive without padding, because the flip below steps through them by exactly width *
  // 4 bytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // The screen is opaque whatever alpha the blending left behind.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  // GL's first row is the bottom one.
  size_t row = size_t(size.x) * 4;
  std::vector<unsigned char> swap(row);
  // Swaps rows from both ends towards the middle. With a height of 5, rows 0 and 4 then 1 and 3
  // change places, and row 2 stays put.
  for (int y = 0; y < size.y / 2; ++y) {
    unsigned char* a = &rgba[size_t(y) * row];
    unsigned char* b = &rgba[size_t(size.y - 1 - y) * row];
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
  return rgba;
}

// An empty size or a buffer too short for it is refused before the encoder can read past the end;
// surplus bytes are ignored.
bool writePng(const std::string& path, glm::ivec2 size, const std::vector<unsigned char>& rgba,
              std::string& error) {
  if (size.x <= 0 || size.y <= 0 || rgba.size() < size_t(size.x) * size_t(size.y) * 4)
    return error = "nothing to write", false;
  std::string png;
  auto append = [](void* to, void* data, int bytes) {
    static_cast<std::string*>(to)->append(static_cast<const char*>(data), size_t(bytes));
  };
  if (!stbi_write_png_to_func(append, &png, size.x, size.y, 4, rgba.data(), size.x * 4))
    return error = path + ": the picture cannot be encoded", false;
  return writeWholeFile(path, png, error);
}

bool saveScreenshot(const std::string& path, glm::ivec2 size, std::string& error) {
  return writePng(path, size, readPixels(size), error);
}

}  // namespace rp
