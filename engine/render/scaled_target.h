#pragma once
// An offscreen colour and depth target for the 3-D pass when it is drawn at less than the
// window's resolution, and the linear stretch of its picture over the window.
#include <glm/glm.hpp>

#include "engine/render/gl.h"

namespace rp {

class ScaledTarget {
 public:
  ScaledTarget() = default;
  ~ScaledTarget();
  ScaledTarget(const ScaledTarget&) = delete;
  ScaledTarget& operator=(const ScaledTarget&) = delete;

  // Makes the target `size` pixels (anew only when the size changes) and draws into it. False,
  // with the window's framebuffer still bound, when the driver cannot make it.
  bool bind(glm::ivec2 size);
  // Stretches the picture over the window's framebuffer of `drawable` pixels and binds that.
  void stretchTo(glm::ivec2 drawable) const;
  glm::ivec2 size() const { return size_; }

 private:
  void release();

  GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
  glm::ivec2 size_{0};
};

}  // namespace rp
