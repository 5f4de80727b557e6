#pragma once
// HUD text: the DejaVu font baked once into a glyph atlas with stb_truetype, and the layout of a
// Text widget's string in its rectangle (lines broken at newlines and, where a word would run
// past the right edge, at spaces; the block aligned to one of nine points). Characters the
// atlas lacks (beyond Latin-1) are drawn as '?'.
#include <stb_truetype.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture_images.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"

namespace rp {

struct GlyphQuad {
  Vec2 min{0}, max{0};      // pixels, y up
  Vec2 uvMin{0}, uvMax{0};  // atlas coordinates, v down
};

class Font {
 public:
  static constexpr float kBakeSize = 48;  // pixel height the atlas is drawn at

  // Reads a TrueType file and bakes the atlas; false with the reason.
  bool load(const std::string& path, std::string& error);
  // The game's font: DejaVu Sans from the system's fonts.
  bool loadDefault(std::string& error);

  // Coverage in the red channel, full white elsewhere.
  const TextureImage& atlas() const { return atlas_; }
  float lineHeight(float size) const { return lineHeight_ * size / kBakeSize; }
  float ascent(float size) const { return ascent_ * size / kBakeSize; }
  float width(std::string_view utf8, float size) const;

  // Glyph quads of `text` laid out in `rect` at `size` pixels.
  void layout(std::string_view text, float size, const Rect& rect, TextAnchor alignment,
              std::vector<GlyphQuad>& out) const;

 private:
  const stbtt_packedchar* glyph(uint32_t codepoint) const;
  std::vector<std::string> wrap(std::string_view text, float size, float maxWidth) const;

  std::vector<unsigned char> ttf_;
  TextureImage atlas_;
  std::vector<stbtt_packedchar> ascii_;   // 32..126
  std::vector<stbtt_packedchar> latin1_;  // 160..255
  float lineHeight_ = 0;
  float ascent_ = 0;
};

// Next code point of a UTF-8 string; malformed bytes come out as U+FFFD, one byte each.
uint32_t nextCodepoint(std::string_view text, size_t& at);

}  // namespace rp
