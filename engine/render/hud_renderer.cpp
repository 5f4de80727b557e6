/*
 * Turns the scene's UI widgets into quads recorded in the painter. draw walks the items in drawing
 * order, scales each rectangle from canvas to window units and hands it to drawWidget, which sends
 * images and texts their separate ways. Images get their textures from a cache keyed by name and
 * size, while texts share one font texture that is refreshed when the atlas version moves on.
 */
#include "engine/render/hud_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/runtime.h"
#include "engine/render/panel_fill.h"
#include "engine/render/texture_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/modal_panel.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_image.h"
#include "engine/ui/text.h"

namespace rp {

namespace {

constexpr size_t kMaxSprites = 256;  // sizes animate; beyond this the cache starts over
constexpr int kLargestSprite = 1024;  // texels a side

}  // namespace

HudRenderer::~HudRenderer() {
  // Only the cached sprites are deleted here; the font texture came in from outside and is left
  // alone.
  for (auto& [key, id] : sprites_) glDeleteTextures(1, &id);
}

void HudRenderer::draw(const Runtime& rt, Vec2 window) {
  drawn_ = 0;
  // Between frames, since the painter draws a frame's quads only once they are all recorded.
  if (sprites_.size() >= kMaxSprites) {
    for (auto& [k, id] : sprites_) glDeleteTextures(1, &id);
    sprites_.clear();
    // GL may hand a deleted texture id out again, so the same id can now mean another sprite; the
    // new generation number tells callers so.
    ++spriteGeneration_;
  }
  for (const DrawItem& item : uiDrawOrder(rt)) {
    Vec2 size = item.canvas->size();
    if (size.x <= 0 || size.y <= 0) continue;
    // A 1280x720 canvas in a 1920x1080 window scales by 1.5 on both axes; with other proportions
    // the two axes stretch differently.
    Vec2 scale = window / size;
    Vec2 min = item.rect.min * scale, max = item.rect.max() * scale;
    if (item.backdrop) {
      painter_.fill(min, max, item.backdrop->backdrop);
      continue;
    }
    // Text has one size, so it follows the vertical scale alone.
    drawWidget(*item.object, min, max, scale.y);
  }
}

void HudRenderer::drawWidget(const GameObject& object, Vec2 min, Vec2 max, float scale) {
  for (auto& c : object.components()) {
    if (!c->enabled() || c->destroyed()) continue;
    if (auto* image = dynamic_cast<const Image*>(c.get())) {
      drawImage(*image, min, max);
      ++drawn_;
    } else if (auto* text = dynamic_cast<const Text*>(c.get())) {
      drawText(*text, min, max, scale);
      ++drawn_;
    }
  }
}

void HudRenderer::drawImage(const Image& image, Vec2 min, Vec2 max) {
  Vec2 size = max - min;
  // Sprites are made at the shown size in whole texels: a width of 99.6 asks for 100.
  const glm::ivec2 texels(int(std::lround(size.x)), int(std::lround(size.y)));
  GLuint texture = spriteTexture(image.sprite.name, texels.x, texels.y);
  // Only unfilled images are offered to drawPanel; if it takes the image, the plain quad below is
  // skipped.
  if (image.fillMethod == FillMethod::None &&
      drawPanel(painter_, image.sprite.name, glm::clamp(texels, glm::ivec2(1), glm::ivec2(kLargestSprite)),
                min, max, image.displayColor(), texture))
    return;
  float f = std::clamp(image.fillAmount, 0.0f, 1.0f);
  Vec2 uvMin(0), uvMax(1);
  // Stays at -1 unless the fill is radial, which keeps it apart from a real fill of 0 to 1.
  float radial = -1;
  switch (image.fillMethod) {
    // The quad and its uv shrink together, so the sprite is cropped rather than squeezed: 200
    // units wide at 0.25 draws 50 units with u from 0 to 0.25. A vertical fill of 0.25 uses v from
    // 0.75 to 1.
    case FillMethod::Horizontal:
      max.x = min.x + size.x * f;
      uvMax.x = f;
      break;
    case FillMethod::Vertical:
      max.y = min.y + size.y * f;
      uvMin.y = 1 - f;  // the sprite's rows run from the top
      break;
    case FillMethod::Radial:
      radial = f;
      break;
    case FillMethod::None:
      break;
  }
  painter_.quad(min, max, uvMin, uvMax, image.displayColor(), texture, UiPainter::Mode::Sprite,
                radial);
}

void HudRenderer::drawText(const Text& text, Vec2 min, Vec2 max, float scale) {
  if (text.text.empty()) return;
  glyphs_.clear();
  missing_.clear();
  font_.layout(text.text, float(text.fontSize) * scale, Rect{min, max - min}, text.alignment,
               glyphs_, &missing_);
  for (uint32_t cp : missing_) reportMissing(text, cp);
  // Has to follow layout, so that the atlas version checked already includes this text's glyphs.
  followFontAtlas();
  Color color = text.displayColor();
  if (text.outlineColor.a > 0) {
    // The outline round each letter, then the letters on top of all of it.
    Color ring = text.outlineColor;
    // The outline fades with its text: a ring alpha of 0.8 under a text alpha of 0.5 becomes 0.4.
    ring.a *= color.a;
    const float w = text.outlineWidth * scale;
    for (const GlyphQuad& g : glyphs_)
      painter_.glyphRing(g.min, g.max, g.uvMin, g.uvMax, w, ring, fontTexture_);
  }
  for (const GlyphQuad& g : glyphs_)
    painter_.quad(g.min, g.max, g.uvMin, g.uvMax, color, fontTexture_, UiPainter::Mode::Glyphs);
}

void HudRenderer::reportMissing(const Text& text, uint32_t codepoint) {
  // The set is shared by all texts of this renderer, so the warning names only the first text that
  // lacked the character.
  if (!reported_.insert(codepoint).second) return;
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", unsigned(codepoint));
  log_.warn(text.gameObject().path() + ": the font has no character " + code +
            "; it is left out");
}

// Glyphs baked since the last upload reach the texture before any quad that uses them draws.
void HudRenderer::followFontAtlas() {
  // fontVersion_ starts at the atlas version seen in the constructor, so the texture passed in
  // must already hold that version. A change uploads the whole atlas into the existing storage,
  // which must be large enough for it.
  if (font_.atlasVersion() == fontVersion_) return;
  fontVersion_ = font_.atlasVersion();
  const TextureImage& atlas = font_.atlas();
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas.width, atlas.height, GL_RGBA, GL_UNSIGNED_BYTE,
                  atlas.rgba.data());
}

GLuint HudRenderer::spriteTexture(const std::string& name, int width, int height) {
  SpriteRef ref{name};
  // Clamped before the key is built, so requests for 1500 and 2000 texels both become 1024 and
  // share one entry.
  width = std::clamp(width, 1, kLargestSprite);
  height = std::clamp(height, 1, kLargestSprite);
  if (ref.empty()) return painter_.whiteTexture();
  // A file sprite is cached once under its name, whatever size is shown; other sprites get one
  // entry per size, such as "name@200x50".
  std::string key =
      ref.isFile() ? name : name + "@" + std::to_string(width) + "x" + std::to_string(height);
  if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
  SpriteImage pixels;
  std::string error;
  GLuint id = 0;
  if (buildSprite(ref, contentDir_, width, height, pixels, error)) {
    id = uploadTexture({pixels.width, pixels.height, pixels.rgba}, false, false);
  } else {
    log_.warn("sprite: " + error + "; drawing a plain rectangle instead");
    // Sixteen bytes of 255 make a 2x2 opaque white RGBA texture. It is cached like a real sprite,
    // so a failing key is neither rebuilt nor warned about again until the cache starts over.
    id = uploadTexture({2, 2, std::vector<uint8_t>(16, 255)}, false, false);
  }
  sprites_[key] = id;
  return id;
}

}  // namespace rp
