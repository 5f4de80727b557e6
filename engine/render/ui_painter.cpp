#include "engine/core/math.h"
#include "engine/render/ui_painter.h"

#include <cmath>
#include <cstddef>

#include "engine/render/shader_sources.h"
#include "engine/render/texture_library.h"

namespace rp {

namespace {
}  // namespace

bool UiPainter::init(std::string& error) {
  if (!program_.build("ui", shaders::kUiVertex, shaders::kUiFragment, error)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  auto stride = GLsizei(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);
  white_ = uploadTexture({2, 2, std::vector<uint8_t>(16, 255)}, false, false);
  return true;
}

UiPainter::~UiPainter() {
  if (white_) glDeleteTextures(1, &white_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void UiPainter::begin(Vec2 screen) {
  screen_ = screen;
  discard();
}

void UiPainter::discard() {
  vertices_.clear();
  batches_.clear();
  cover_.clear();
}

void UiPainter::quad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color, GLuint texture,
                     Mode mode, float radialFill) {
  if (color.a <= 0 || max.x <= min.x || max.y <= min.y) return;
  if (mode == Mode::Flat && color.a >= 1) cover(min, max);
  startBatch(texture, mode, radialFill);
  // uv v runs down the image while y runs up the screen.
  UiVertex a{{min.x, min.y}, {uvMin.x, uvMax.y}, color},
      b{{max.x, min.y}, {uvMax.x, uvMax.y}, color}, c{{max.x, max.y}, {uvMax.x, uvMin.y}, color},
      d{{min.x, max.y}, {uvMin.x, uvMin.y}, color};
  vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
  batches_.back().count += 6;
}

void UiPainter::startBatch(GLuint texture, Mode mode, float radial) {
  if (batches_.empty() || texture != batches_.back().texture || mode != batches_.back().mode ||
      radial != batches_.back().radial)
    batches_.push_back({texture, mode, radial, vertices_.size(), 0});
}

void UiPainter::disc(Vec2 min, Vec2 max, Vec2 centre, float radius, int sides, Color color,
                     GLuint texture) {
  if (color.a <= 0 || max.x <= min.x || max.y <= min.y || sides < 3) return;
  startBatch(texture, Mode::Sprite, -1);
  const Vec2 size = max - min;
  auto vertex = [&](Vec2 p) {
    p = glm::clamp(p, min, max);  // the sprite ends at the rectangle
    const Vec2 f = (p - min) / size;
    return UiVertex{p, {f.x, 1 - f.y}, color};  // uv v runs down the image
  };
  // The polygon's edges touch the circle, four of them facing the rectangle's sides; corners that
  // reach past the rectangle are pulled back onto it.
  const float reach = radius / std::cos(kPi / float(sides));
  const UiVertex middle = vertex(centre);
  for (int i = 0; i < sides; ++i) {
    const float a0 = 2 * kPi * (float(i) + 0.5f) / float(sides);
    const float a1 = 2 * kPi * (float(i) + 1.5f) / float(sides);
    vertices_.insert(vertices_.end(),
                     {middle, vertex(centre + reach * Vec2(std::cos(a1), std::sin(a1))),
                      vertex(centre + reach * Vec2(std::cos(a0), std::sin(a0)))});
  }
  batches_.back().count += size_t(sides) * 3;
}

void UiPainter::addTo(FrameSignature& signature) const {
  signature.add(screen_);
  for (const Batch& b : batches_) {
    signature.add(b.texture);
    signature.add(b.mode);
    signature.add(b.radial);
    signature.add(b.count);
  }
  if (!vertices_.empty()) signature.add(vertices_.data(), vertices_.size() * sizeof(UiVertex));
}

void UiPainter::cover(Vec2 min, Vec2 max) {
  if (max.x > min.x && max.y > min.y) cover_.push_back(Vec4(min, max));
}

void UiPainter::drawCover(float inset) {
  coverVertices_.clear();
  for (const Vec4& r : cover_) {
    const Vec2 min = Vec2(r.x, r.y) + inset, max = Vec2(r.z, r.w) - inset;
    if (max.x <= min.x || max.y <= min.y) continue;
    const UiVertex a{min, {0, 0}, {1, 1, 1, 1}}, b{{max.x, min.y}, {0, 0}, {1, 1, 1, 1}},
        c{max, {0, 0}, {1, 1, 1, 1}}, d{{min.x, max.y}, {0, 0}, {1, 1, 1, 1}};
    coverVertices_.insert(coverVertices_.end(), {a, b, c, a, c, d});
  }
  if (coverVertices_.empty()) return;
  program_.use();
  program_.set("uScreen", screen_);
  program_.set("uMode", int(Mode::Flat));
  program_.set("uRadial", Vec2(0));
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(coverVertices_.size() * sizeof(UiVertex)),
               coverVertices_.data(), GL_STREAM_DRAW);
  // Depth only, all of it at the near plane: nothing of the scene passes a test against it.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  glDepthMask(GL_TRUE);
  glDepthRangef(0, 0);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(coverVertices_.size()));
  glDepthRangef(0, 1);
  glDepthFunc(GL_LEQUAL);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void UiPainter::end() {
  if (vertices_.empty()) return;
  program_.use();
  program_.set("uScreen", screen_);
  program_.set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(UiVertex)), vertices_.data(),
               GL_STREAM_DRAW);
  for (const Batch& b : batches_) {
    program_.set("uMode", int(b.mode));
    program_.set("uRadial", Vec2(b.radial >= 0 ? 1.0f : 0.0f, b.radial));
    glBindTexture(GL_TEXTURE_2D, b.texture);
    glDrawArrays(GL_TRIANGLES, GLint(b.first), GLsizei(b.count));
  }
  discard();
}

}  // namespace rp
