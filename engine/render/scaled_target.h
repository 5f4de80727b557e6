#pragma once
// An offscreen colour and depth target: the 3-D pass when it is drawn at less than the window's
// resolution (stretched over the window linearly), and the minimap's picture, which the HUD
// draws as a texture. The colour is a texture so it can be read either way.
#include <glm/glm.hpp>

#include "engine/render/gl.h"

namespace rp {

class ScaledTarget {
 public:
  ScaledTarget() = default;
  // A target of colour alone (no depth buffer), read with `filter` (GL_LINEAR or GL_NEAREST).
  ScaledTarget(bool withDepth, GLint filter) : withDepth_(withDepth), filter_(filter) {}
  ~ScaledTarget();
  ScaledTarget(const ScaledTarget&) = delete;
  ScaledTarget& operator=(const ScaledTarget&) = delete;

  // Makes the target `size` pixels (anew only when the size changes) and draws into it. False,
  // with the window's framebuffer still bound, when the driver cannot make it.
  bool bind(glm::ivec2 size);
  // Makes the target `size` pixels without drawing into it; the window's framebuffer stays bound.
  bool reserve(glm::ivec2 size);
  // Stretches the picture over the window's framebuffer of `drawable` pixels and binds that.
  void stretchTo(glm::ivec2 drawable) const;
  glm::ivec2 size() const { return size_; }
  // The picture, filtered linearly unless made otherwise; 0 before the target is made.
  GLuint texture() const { return colour_; }

 private:
  void release();

  bool withDepth_ = true;
  GLint filter_ = GL_LINEAR;
  GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
  glm::ivec2 size_{0};
};

}  // namespace rp
