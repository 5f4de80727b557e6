#pragma once
// Draws every emitter's particles as soft camera-facing quads in one blended batch, after the
// opaque scene and without writing depth, so spray never cuts holes in what lies behind it.
#include <string>
#include <vector>

#include "engine/render/scene_view.h"
#include "engine/render/shader_program.h"

namespace rp {

class ParticleRenderer {
 public:
  ~ParticleRenderer();
  bool init(std::string& error);
  // Returns the number of particles drawn.
  int draw(const ViewParams& view, const std::vector<ParticleEmitter*>& emitters);

 private:
  struct ParticleVertex {
    Vec3 position;
    Vec2 corner;
    Vec4 color;
  };
  ShaderProgram program_;
  GLuint vao_ = 0, vbo_ = 0;
  std::vector<ParticleVertex> vertices_;
};

}  // namespace rp
