/*
 * Keeps the HUD in an offscreen picture, redraws only its changed rectangles, and lays it over the
 * 3-D picture on the window. init must succeed first; then each frame update compares the
 * painter's pieces with those in drawn_ and repaints, and composeOver reads the picture, drawn_
 * and size_ that update left. Whenever valid_ is false, update repaints everything instead of
 * comparing.
 */
#include "engine/render/hud_layer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ui_shader_sources.h"

namespace rp {

namespace {

// A piece reaches the pixels its edges cross; one more each side for the rasteriser's rounding.
constexpr int kPieceMarginPixels = 1;

// Rounds outward so partly covered pixels count: edges at 10.2 and 19.6 pixels give 9 to 21 with
// the margin. Clamping makes a piece wholly off the window empty, and PixelAreas drops empty
// rectangles.
PixelRect piecePixels(const UiPainter::Piece& p, Vec2 toPixels, glm::ivec2 size) {
  const glm::ivec2 lo = glm::ivec2(glm::floor(p.min * toPixels)) - kPieceMarginPixels;
  const glm::ivec2 hi = glm::ivec2(glm::ceil(p.max * toPixels)) + kPieceMarginPixels;
  return {glm::clamp(lo, glm::ivec2(0), size), glm::clamp(hi, glm::ivec2(0), size)};
}

}  // namespace

HudLayer::~HudLayer() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool HudLayer::init(std::string& error) {
  if (!compose_.build("hud compose", shaders::kHudLayerVertex, shaders::kHudComposeFragment,
                      error) ||
      !stretch_.build("hud stretch", shaders::kHudLayerVertex, shaders::kHudStretchFragment,
                      error))
    return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), nullptr);
  glBindVertexArray(0);
  return true;
}

bool HudLayer::update(UiPainter& painter, glm::ivec2 drawable,
                      const std::vector<GLuint>& redrawn) {
  // The old picture and the bounds in drawn_ belong to the old size, so nothing of them can be
  // kept.
  if (drawable != size_) valid_ = false;
  size_ = drawable;
  if (drawable.x <= 0 || drawable.y <= 0 || !target_.reserve(drawable)) {
    valid_ = false;
    return false;
  }
  const Vec2 screen = painter.screen();
  const Vec2 toPixels = Vec2(drawable) / glm::max(screen, Vec2(1e-6f));
  looks_.clear();
  const std::vector<UiPainter::Piece>& pieces = painter.pieces();
  for (size_t i = 0; i < pieces.size(); ++i) {
    const UiPainter::Piece& p = pieces[i];
    // A texture redrawn under the same id can leave the piece's look unchanged, so it is flagged
    // separately.
    const bool fresh = std::find(redrawn.begin(), redrawn.end(), p.texture) != redrawn.end();
    looks_.push_back({piecePixels(p, toPixels, drawable), painter.look(i), fresh});
  }
  dirty_.clear();
  if (valid_)
    addChanges(drawn_, looks_, dirty_);
  else
    dirty_.add({glm::ivec2(0), drawable});
  redrawnShare_ = double(dirty_.area()) / (double(drawable.x) * double(drawable.y));
  if (!dirty_.rects().empty()) {
    target_.bind(drawable);
    glViewport(0, 0, drawable.x, drawable.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_SCISSOR_TEST);
    // Blended over a clear picture as over the window, the colour left behind is the pass's
    // colour already multiplied by its coverage.
    glEnable(GL_BLEND);
    // Alpha uses GL_ONE so that coverage adds up properly: white at half opacity leaves colour 0.5
    // and alpha 0.5, and a second such layer makes both 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0, 0, 0, 0);
    for (const PixelRect& r : dirty_.rects()) {
      // The scissor limits the clear as well as the draws, so pixels outside r keep last frame's
      // picture.
      glScissor(r.min.x, r.min.y, r.max.x - r.min.x, r.max.y - r.min.y);
      glClear(GL_COLOR_BUFFER_BIT);
      chosen_.assign(looks_.size(), false);
      // Unchanged pieces that touch r are drawn too, since the clear has just wiped their pixels
      // there.
      for (size_t i = 0; i < looks_.size(); ++i) chosen_[i] = overlaps(looks_[i].bounds, r);
      painter.drawChosen(chosen_);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
  }
  // Done even when nothing was dirty, so the caller can rely on the window's framebuffer being
  // bound after a successful update.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // drawn_ now describes what the picture shows; looks_ gets the older list, whose storage the
  // next update refills.
  std::swap(drawn_, looks_);
  valid_ = true;
  return true;
}

// Sends two triangles per rectangle, in window pixels, in one draw call. The caller must already
// have chosen the program, its uniforms and its textures. Depth testing is switched back on
// afterwards, but face culling stays off.
void HudLayer::drawRects(const std::vector<PixelRect>& rects) {
  rectVertices_.clear();
  for (const PixelRect& r : rects) {
    const Vec2 a(r.min), c(r.max), b(c.x, a.y), d(a.x, c.y);
    rectVertices_.insert(rectVertices_.end(), {a, b, c, a, c, d});
  }
  if (rectVertices_.empty()) return;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(rectVertices_.size() * sizeof(Vec2)),
               rectVertices_.data(), GL_STREAM_DRAW);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(rectVertices_.size()));
  glEnable(GL_DEPTH_TEST);
}

void HudLayer::gatherContent() {
  content_.clear();
  for (const PieceLook& p : drawn_) content_.add(p.bounds);
}

// Where the HUD has nothing the 3-D picture is only stretched: a pixel there costs one read.
void HudLayer::composeOver(GLuint scene) {
  // The content rectangles and their complement are disjoint and together cover the window, so
  // each pixel is written once, by one of the two programs.
  gatherContent();
  glViewport(0, 0, size_.x, size_.y);
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scene);
  stretch_.use();
  stretch_.set("uSize", Vec2(size_));
  stretch_.set("uScene", 0);
  drawRects(complementOf(content_.rects(), size_));
  if (!content_.rects().empty()) {
    compose_.use();
    compose_.set("uSize", Vec2(size_));
    compose_.set("uScene", 0);
    compose_.set("uHud", 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, target_.texture());
    drawRects(content_.rects());
    // Clears unit 1 while it is still active; going back to unit 0 lets the last line release the
    // scene.
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
  }
  // Neither picture stays bound: the next frame draws into them (WebGL refuses a draw into a
  // texture that a sampler could read).
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace rp
