#pragma once
// Draws the UI canvases over the 3-D view in the UI's drawing order (engine/ui/draw_order.h:
// canvases by sorting order, parents first, later siblings on top, open panels above the rest). Images draw their sprite
// (procedural shapes rasterised at the size they are shown, so edges stay crisp) with their
// fill; texts draw with the game's font. Canvas units become window units through the canvas
// scale, the same mapping the event system uses to hit buttons.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/gl.h"
#include "engine/render/ui_painter.h"

namespace rp {

class GameObject;
class Image;
class Log;
class Runtime;
class Text;
struct Rect;

class HudRenderer {
 public:
  HudRenderer(Log& log, UiPainter& painter, const Font& font, GLuint fontTexture)
      : log_(log),
        painter_(painter),
        font_(font),
        fontTexture_(fontTexture),
        fontVersion_(font.atlasVersion()) {}
  ~HudRenderer();
  HudRenderer(const HudRenderer&) = delete;
  HudRenderer& operator=(const HudRenderer&) = delete;

  void setContentDir(std::string dir) { contentDir_ = std::move(dir); }
  // Draws inside an open painter pass over a window of `window` units.
  void draw(const Runtime& rt, Vec2 window);
  int widgetsDrawn() const { return drawn_; }
  // Changes whenever a texture the HUD drew may hold something else under the same name.
  int spriteGeneration() const { return spriteGeneration_; }

 private:
  void drawWidget(const GameObject& object, Vec2 min, Vec2 max, float scale);
  void drawImage(const Image& image, Vec2 min, Vec2 max);
  void drawText(const Text& text, Vec2 min, Vec2 max, float scale);
  void reportMissing(const Text& text, uint32_t codepoint);
  void followFontAtlas();
  GLuint spriteTexture(const std::string& name, int width, int height);

  Log& log_;
  UiPainter& painter_;
  const Font& font_;
  GLuint fontTexture_;
  std::string contentDir_;
  std::map<std::string, GLuint> sprites_;
  int fontVersion_;
  std::vector<GlyphQuad> glyphs_;
  std::vector<uint32_t> missing_;
  std::set<uint32_t> reported_;  // each missing character is reported once
  int drawn_ = 0;
  int spriteGeneration_ = 0;
};

}  // namespace rp
