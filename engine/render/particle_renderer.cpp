/*
 * Expands the particles of all given emitters into one vertex list, uploads it and draws it with a
 * single call. init() has to succeed first, since it builds the program and the buffers that
 * draw() binds. The list is a member so that its storage is reused from frame to frame.
 */
#include "engine/render/particle_renderer.h"

#include <cstddef>

#include "engine/render/particle_emitter.h"
#include "engine/render/shader_sources.h"

namespace rp {

ParticleRenderer::~ParticleRenderer() {
  // A zero handle was never created. The GL context must still be current here.
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool ParticleRenderer::init(std::string& error) {
  if (!program_.build("particles", shaders::kParticleVertex, shaders::kParticleFragment, error))
    return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  // The vertex array records each attribute together with the buffer bound at that moment, so both
  // binds come before the pointers.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  auto stride = GLsizei(sizeof(ParticleVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(ParticleVertex, corner)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
  glBindVertexArray(0);
  return true;
}

int ParticleRenderer::draw(const ViewParams& view, const std::vector<ParticleEmitter*>& emitters) {
  vertices_.clear();
  // The camera's right and up in world space are the first two rows of the view rotation.
  Vec3 right(view.view[0][0], view.view[1][0], view.view[2][0]);
  // GLM indexes the column first, so a fixed second index reads along a row.
  Vec3 up(view.view[0][1], view.view[1][1], view.view[2][1]);
  const Vec2 corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
  for (const ParticleEmitter* e : emitters)
    for (const Particle& p : e->particles()) {
      float t = p.life > 0 ? p.age / p.life : 1;
      // With sizes 0.3 to 0.9, a particle at half its life is 0.6 across, so half is 0.3; an alpha
      // of 0.8 has faded to 0.4.
      float half = 0.5f * (e->startSize + (e->endSize - e->startSize) * t);
      Vec4 color(e->color.r, e->color.g, e->color.b, e->color.a * (1 - t));
      for (Vec2 c : corners)
        vertices_.push_back({p.position + (right * c.x + up * c.y) * half, c, color});
    }
  if (vertices_.empty()) return 0;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glEnable(GL_DEPTH_TEST);
  program_.use();
  program_.set("uViewProj", view.viewProjection);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(ParticleVertex)),
               vertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
  // Clearing the depth buffer obeys this mask too, so leaving it off would spoil a later clear.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  return int(vertices_.size() / 6);
}

}  // namespace rp
