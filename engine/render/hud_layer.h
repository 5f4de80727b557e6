#pragma once
// The HUD kept as a window-sized picture of its own, with premultiplied alpha, between frames.
// Each frame only the parts where the recorded pass differs from the last one drawn are cleared
// and drawn again (the race's timer, the minimap's marks), then the picture is put on the window
// in the same pass that stretches a scaled 3-D pass over it: the HUD's many draws and their
// changes of program become one pass over the window.
#include <string>
#include <vector>

#include "engine/render/gl.h"
#include "engine/render/hud_damage.h"
#include "engine/render/scaled_target.h"
#include "engine/render/shader_program.h"
#include "engine/render/ui_painter.h"

namespace rp {

class HudLayer {
 public:
  HudLayer() = default;
  ~HudLayer();
  HudLayer(const HudLayer&) = delete;
  HudLayer& operator=(const HudLayer&) = delete;

  bool init(std::string& error);
  // Brings the picture up to date with `painter`'s recorded pass for a window of `drawable`
  // pixels; pieces drawing one of `redrawn` (textures drawn anew since the last update) count as
  // changed. The window's framebuffer is bound afterwards. False, with nothing drawn, when the
  // driver cannot make the picture.
  bool update(UiPainter& painter, glm::ivec2 drawable, const std::vector<GLuint>& redrawn);
  // The next update draws the whole picture afresh.
  void invalidate() { valid_ = false; }
  // Writes every pixel of the window's framebuffer: `scene` (the 3-D pass's picture, any size)
  // stretched linearly over the window, and the HUD over it.
  void composeOver(GLuint scene);
  // The share of the window's pixels the last update drew.
  double redrawnShare() const { return redrawnShare_; }

 private:
  void drawRects(const std::vector<PixelRect>& rects);
  // The rectangles where the picture holds pieces, into content_.
  void gatherContent();

  ScaledTarget target_{false, GL_NEAREST};  // read texel by texel, on the window's own pixels
  glm::ivec2 size_{0};
  ShaderProgram compose_, stretch_;
  GLuint vao_ = 0, vbo_ = 0;
  bool valid_ = false;
  std::vector<PieceLook> drawn_, looks_;  // the pass the picture shows; this frame's
  std::vector<bool> chosen_;
  // Each changed rectangle is a clear and a scissored draw of the pieces it touches, so they are
  // few. Where the HUD has pieces its picture costs a read more per pixel than the 3-D picture
  // alone, so those rectangles keep close to the pieces: two quads each cost next to nothing.
  static constexpr size_t kMostDirtyRects = 8, kMostContentRects = 48;
  static constexpr int kDirtyGap = 8, kContentGap = 4;
  PixelAreas dirty_{kMostDirtyRects, kDirtyGap};
  PixelAreas content_{kMostContentRects, kContentGap};
  std::vector<Vec2> rectVertices_;
  double redrawnShare_ = 0;
};

}  // namespace rp
