/*
 * Produces RGBA pixels for a sprite reference, choosing between decoding a PNG and rasterizing a
 * named shape. Both paths fill the same SpriteImage, and failures return false with a message.
 */
#include "engine/ui/sprite_image.h"

#include <stb_image.h>

#include <cstring>

#include "engine/core/content_path.h"
#include "engine/ui/sprite_ref.h"
#include "engine/ui/sprite_shapes.h"

namespace rp {

bool loadPngSprite(const std::string& path, SpriteImage& out, std::string& error) {
  int w = 0, h = 0, channels = 0;
  // The final 4 forces four channels whatever the file holds, which the buffer size below relies
  // on; channels only receives the file's own count.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    const char* why = stbi_failure_reason();
    error = "sprite \"" + path + "\" could not be read: " + (why ? why : "unknown error");
    return false;
  }
  out.width = w;
  out.height = h;
  out.rgba.resize(size_t(w) * size_t(h) * 4);
  std::memcpy(out.rgba.data(), data, out.rgba.size());
  stbi_image_free(data);
  return true;
}

bool buildSprite(const SpriteRef& sprite, const std::string& contentDir, int width, int height,
                 SpriteImage& out, std::string& error) {
  // A PNG keeps its own dimensions: width and height are neither checked nor used for it. The name
  // is checked before it is joined to the folder.
  if (sprite.isFile()) {
    if (!checkContentPath(sprite.name, error)) return false;
    std::string dir = contentDir;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return loadPngSprite(dir + sprite.name, out, error);
  }
  if (width < 1 || height < 1) {
    error = "sprite \"" + sprite.name + "\": a size of at least 1 x 1 pixels is needed";
    return false;
  }
  auto shape =
      sprite.empty() ? std::optional(ProceduralSprite::Solid) : proceduralSprite(sprite.name);
  if (!shape) {
    error = "unknown sprite \"" + sprite.name + "\"";
    return false;
  }
  rasterizeSprite(*shape, width, height, out);
  return true;
}

}  // namespace rp
