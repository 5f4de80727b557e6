#pragma once
// GPU textures by the names materials give them: procedural ones (texture_images.h) or PNG files
// under the content folder. Textures repeat and are mipmapped, so scrolled and scaled offsets
// tile cleanly. A name that cannot be served is reported once and drawn as the checker, which
// nobody mistakes for finished art.
#include <map>
#include <string>

#include "engine/render/gl.h"
#include "engine/render/texture_images.h"

namespace rp {

class Log;

// Uploads RGBA pixels as a repeating, mipmapped texture and returns its name.
GLuint uploadTexture(const TextureImage& image, bool repeat, bool mipmaps);

class TextureLibrary {
 public:
  TextureLibrary(Log& log, std::string contentDir)
      : log_(log), contentDir_(std::move(contentDir)) {}
  ~TextureLibrary();
  TextureLibrary(const TextureLibrary&) = delete;
  TextureLibrary& operator=(const TextureLibrary&) = delete;

  GLuint get(const std::string& name);
  // The water's ripples: the texture `name` with its second, larger layer laid in
  // (ripple_layers.h).
  GLuint rippleLayers(const std::string& name);
  void setContentDir(std::string dir) { contentDir_ = std::move(dir); }

 private:
  TextureImage load(const std::string& name);

  Log& log_;
  std::string contentDir_;
  std::map<std::string, GLuint, std::less<>> textures_, rippleLayers_;
};

}  // namespace rp
