#pragma once
// HUD text: the DejaVu font baked into a glyph atlas with stb_truetype (ASCII and Latin-1 at
// once, any other character the font has the first time a text uses it), and the layout of a
// Text widget's string in its rectangle (lines broken at newlines and, where a word would run
// past the right edge, at spaces; the block aligned to one of nine points). A character the font
// lacks is left out and handed back to the caller, which says where it was wanted.
#include <stb_truetype.h>

#include <cstdint>
#include <map>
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

  Font() = default;
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Reads a TrueType file and bakes the atlas; false with the reason.
  bool load(const std::string& path, std::string& error);
  // The game's font: DejaVu Sans from the system's fonts.
  bool loadDefault(std::string& error);

  // Coverage in the red channel, full white elsewhere.
  const TextureImage& atlas() const { return atlas_; }
  // Rises whenever glyphs are added to the atlas, so a texture made of it knows to follow.
  int atlasVersion() const { return version_; }
  // Whether the font can draw this character (baking it if it has it).
  bool has(uint32_t codepoint) const { return glyph(codepoint) != nullptr; }
  float lineHeight(float size) const { return lineHeight_ * size / kBakeSize; }
  float ascent(float size) const { return ascent_ * size / kBakeSize; }
  float width(std::string_view utf8, float size) const;

  // Glyph quads of `text` laid out in `rect` at `size` pixels; characters the font lacks go to
  // `missing`, when given.
  void layout(std::string_view text, float size, const Rect& rect, TextAnchor alignment,
              std::vector<GlyphQuad>& out, std::vector<uint32_t>* missing = nullptr) const;

 private:
  // Null when the font lacks the character or the atlas is full.
  const stbtt_packedchar* glyph(uint32_t codepoint) const;
  const stbtt_packedchar* bake(uint32_t codepoint) const;
  void copyCoverage() const;
  std::vector<std::string> wrap(std::string_view text, float size, float maxWidth) const;

  std::vector<unsigned char> ttf_;
  stbtt_fontinfo info_{};
  std::vector<stbtt_packedchar> ascii_;   // 32..126
  std::vector<stbtt_packedchar> latin1_;  // 160..255
  // Baked on demand, so drawing bakes: a cache behind the const face of the font.
  mutable std::vector<unsigned char> coverage_;
  mutable stbtt_pack_context pack_{};
  mutable bool packing_ = false;
  mutable std::map<uint32_t, stbtt_packedchar> more_;  // baked later; absent ones too, marked
  mutable TextureImage atlas_;
  mutable int version_ = 0;
  float lineHeight_ = 0;
  float ascent_ = 0;
};

// Next code point of a UTF-8 string; malformed bytes come out as U+FFFD, one byte each.
uint32_t nextCodepoint(std::string_view text, size_t& at);

}  // namespace rp
