/*
 * Turns texture names into GL textures, loading each on first request and answering later ones
 * from a map. Plain and ripple textures share one loader but have separate maps, since the same
 * name can be wanted in both forms. The library owns the textures it hands out and deletes them in
 * its destructor, which therefore needs the GL context still current.
 */
#include "engine/render/texture_library.h"

#include <stb_image.h>

#include "engine/core/content_path.h"
#include "engine/core/log.h"
#include "engine/render/ripple_layers.h"

namespace rp {

namespace {

// The final 4 makes the decoder deliver RGBA whatever the file holds, matching the size computed
// for the copy. The decoder's buffer is freed once copied.
bool loadPng(const std::string& path, TextureImage& out, std::string& error) {
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!pixels) return error = path + ": " + stbi_failure_reason(), false;
  out.width = w;
  out.height = h;
  out.rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
  stbi_image_free(pixels);
  return true;
}

}  // namespace

// The caller owns the returned name. The texture stays bound to the active unit, replacing
// whatever was bound there.
GLuint uploadTexture(const TextureImage& image, bool repeat, bool mipmaps) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.rgba.data());
  GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  // GL's default minifying filter expects mipmaps, and a texture without them would be incomplete,
  // so plain linear is set in that case.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  return id;
}

TextureLibrary::~TextureLibrary() {
  for (auto& [name, id] : textures_) glDeleteTextures(1, &id);
  for (auto& [name, id] : rippleLayers_) glDeleteTextures(1, &id);
}

// A fallback is cached under the requested name as well, so a bad name is not loaded or warned
// about again here. Changing the content folder affects only names not yet cached.
GLuint TextureLibrary::get(const std::string& name) {
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  GLuint id = uploadTexture(load(name), true, true);
  textures_[name] = id;
  return id;
}

GLuint TextureLibrary::rippleLayers(const std::string& name) {
  if (auto it = rippleLayers_.find(name); it != rippleLayers_.end()) return it->second;
  TextureImage layered;
  layerRipples(load(name), layered);
  GLuint id = uploadTexture(layered, true, true);
  rippleLayers_[name] = id;
  return id;
}

// The .png ending chooses between disk and formula, and the path check must pass before the file
// is opened. The procedural builder gives no reason for failing, hence the message filled in
// below. Callers always get an image, the checker at worst.
TextureImage TextureLibrary::load(const std::string& name) {
  TextureImage image;
  std::string error;
  bool ok = name.ends_with(".png") ? checkContentPath(name, error) &&
                                         loadPng(contentDir_ + "/" + name, image, error)
                                   : buildProceduralTexture(name, image);
  if (!ok) {
    if (error.empty()) error = "no texture is called \"" + name + "\"";
    log_.warn("texture: " + error + "; drawing the checker instead");
    buildProceduralTexture("checker", image);
  }
  return image;
}

}  // namespace rp
