/*
 * Turns a TrueType file into a glyph atlas and lays text out as textured quads. load() packs ASCII
 * and Latin-1 and leaves the packer open, so bake() can add another character when glyph() first
 * meets it; copyCoverage() then refreshes the RGBA copy and raises the version. layout() goes
 * through wrap(), width() and glyph(), so even measuring text can change the atlas. ttf_ has to
 * stay in memory after load(), since later bakes read the outlines from it.
 */
#include "engine/render/font.h"

#include <fstream>
#include <iterator>

namespace rp {

namespace {
constexpr int kAtlasSize = 1024;
constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}  // namespace

// `at` must be below s.size() on entry; each call moves it forward by at least one byte, so loops
// over a string end.
uint32_t nextCodepoint(std::string_view s, size_t& at) {
  auto byte = [&](size_t i) { return uint32_t(uint8_t(s[i])); };
  uint32_t c = byte(at);
  // The lead byte's high bits give the number of bytes that follow: 110 one, 1110 two, 11110
  // three. A stray continuation byte matches none and gets -1.
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (extra < 0 || at + size_t(extra) >= s.size()) {
    ++at;
    return extra == 0 ? c : 0xFFFD;
  }
  // Masks off the length bits. C3 A9 has one extra byte: C3 & 1F is 3, then 3 << 6 | 29 gives E9.
  uint32_t cp = extra == 0 ? c : c & (0x3Fu >> extra);
  for (int k = 1; k <= extra; ++k) {
    uint32_t b = byte(at + size_t(k));
    if ((b >> 6) != 2) {
      // Steps over the lead byte only, so the byte that broke the sequence is read again as a
      // possible start.
      ++at;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  at += size_t(extra) + 1;
  return cp;
}

Font::~Font() {
  if (packing_) stbtt_PackEnd(&pack_);
}

bool Font::load(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return error = path + ": the font cannot be read", false;
  ttf_.assign(std::istreambuf_iterator<char>(file), {});
  if (!stbtt_InitFont(&info_, ttf_.data(), stbtt_GetFontOffsetForIndex(ttf_.data(), 0)))
    return error = path + ": not a TrueType font", false;
  // A second load() must close the earlier packer first, as it holds its own allocations and
  // points into coverage_.
  if (packing_) stbtt_PackEnd(&pack_);
  more_.clear();
  coverage_.assign(size_t(kAtlasSize * kAtlasSize), 0);
  // Stride 0 means tightly packed rows; the one pixel of padding keeps neighbouring glyphs from
  // bleeding in when the texture is filtered.
  packing_ = stbtt_PackBegin(&pack_, coverage_.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr);
  if (!packing_) return error = "cannot start the glyph atlas", false;
  stbtt_PackSetOversampling(&pack_, 2, 1);  // sharper edges when text is drawn smaller
  ascii_.resize(95);
  latin1_.resize(96);
  stbtt_pack_range ranges[2] = {};
  ranges[0] = {kBakeSize, 32, nullptr, 95, ascii_.data(), 0, 0};
  ranges[1] = {kBakeSize, 160, nullptr, 96, latin1_.data(), 0, 0};
  if (!stbtt_PackFontRanges(&pack_, ttf_.data(), 0, ranges, 2))
    return error = path + ": the glyphs do not fit the atlas", false;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info_, &ascent, &descent, &gap);
  float scale = stbtt_ScaleForPixelHeight(&info_, kBakeSize);
  ascent_ = float(ascent) * scale;
  // Descent is negative in font units, so subtracting it adds to the height.
  lineHeight_ = float(ascent - descent + gap) * scale;
  atlas_.width = atlas_.height = kAtlasSize;
  copyCoverage();
  return true;
}

bool Font::loadDefault(std::string& error) { return load(kDejaVuSans, error); }

void Font::copyCoverage() const {
  atlas_.rgba.assign(coverage_.size() * 4, 255);
  for (size_t i = 0; i < coverage_.size(); ++i) atlas_.rgba[i * 4] = coverage_[i];
  ++version_;
}

const stbtt_packedchar* Font::glyph(uint32_t cp) const {
  if (cp >= 32 && cp < 127 && !ascii_.empty()) return &ascii_[cp - 32];
  if (cp >= 160 && cp < 256 && !latin1_.empty()) return &latin1_[cp - 160];
  // An entry with neither advance nor right edge is the mark bake() leaves for an absent
  // character. A combining mark without advance still counts through x1.
  if (auto it = more_.find(cp); it != more_.end())
    return it->second.xadvance > 0 || it->second.x1 > 0 ? &it->second : nullptr;
  return bake(cp);
}

// A character is tried once: what the font lacks (or what no longer fits) is remembered as an
// empty entry, so a text that wants it every frame costs a lookup, not a bake.
const stbtt_packedchar* Font::bake(uint32_t cp) const {
  // A std::map does not move its entries on insertion, so glyph pointers handed out earlier stay
  // valid while more characters are baked.
  stbtt_packedchar& entry = more_[cp];
  entry = {};
  // Glyph index 0 is the font's own missing-character glyph.
  if (!packing_ || cp > 0x10FFFF || stbtt_FindGlyphIndex(&info_, int(cp)) == 0) return nullptr;
  if (!stbtt_PackFontRange(&pack_, ttf_.data(), 0, kBakeSize, int(cp), 1, &entry)) {
    entry = {};
    return nullptr;
  }
  copyCoverage();
  return &entry;
}

// Advances are summed at bake size and scaled once at the end. Characters without a glyph add
// nothing, matching layout(), which skips them.
float Font::width(std::string_view text, float size) const {
  float w = 0;
  for (size_t at = 0; at < text.size();)
    if (const stbtt_packedchar* g = glyph(nextCodepoint(text, at))) w += g->xadvance;
  return w * size / kBakeSize;
}

std::vector<std::string> Font::wrap(std::string_view text, float size, float maxWidth) const {
  std::vector<std::string> lines;
  size_t start = 0;
  // `<=` lets an empty last paragraph through: "a\n" gives two lines, "a" and "".
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string_view para = text.substr(start, end == std::string_view::npos ? end : end - start);
    std::string line;
    size_t i = 0;
    while (i <= para.size()) {
      size_t space = para.find(' ', i);
      std::string_view word = para.substr(i, space == std::string_view::npos ? space : space - i);
      std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
      // An empty line takes any word, so a word wider than maxWidth gets a line of its own and
      // runs past the edge.
      if (!line.empty() && width(candidate, size) > maxWidth) {
        lines.push_back(line);
        line = std::string(word);
      } else {
        line = candidate;
      }
      if (space == std::string_view::npos) break;
      i = space + 1;
    }
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

void Font::layout(std::string_view text, float size, const Rect& rect, TextAnchor alignment,
                  std::vector<GlyphQuad>& out, std::vector<uint32_t>* missing) const {
  if (ascii_.empty() || size <= 0) return;
  std::vector<std::string> lines = wrap(text, size, rect.size.x);
  // Relies on TextAnchor counting row by row from the upper left: 5 gives column 2 and row 1, the
  // middle right.
  int a = int(alignment);
  int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  float block = lineHeight(size) * float(lines.size());
  float top = row == 0   ? rect.max().y
              : row == 1 ? rect.center().y + block * 0.5f
                         : rect.min.y + block;
  float k = size / kBakeSize;
  for (size_t li = 0; li < lines.size(); ++li) {
    float w = width(lines[li], size);
    float x = column == 0   ? rect.min.x
              : column == 1 ? rect.center().x - w * 0.5f
                            : rect.max().x - w;
    float baseline = top - lineHeight(size) * float(li) - ascent(size);
    float pen = 0;  // in atlas pixels
    for (size_t at = 0; at < lines[li].size();) {
      const uint32_t cp = nextCodepoint(lines[li], at);
      const stbtt_packedchar* g = glyph(cp);
      if (!g) {
        if (missing) missing->push_back(cp);
        continue;
      }
      GlyphQuad q;
      // Glyph offsets run down from the baseline while the screen's y runs up, so yoff2 gives the
      // lower edge. A yoff of -36 at k 0.5 puts the upper edge 18 above the baseline.
      q.min = {x + (pen + g->xoff) * k, baseline - g->yoff2 * k};
      q.max = {x + (pen + g->xoff2) * k, baseline - g->yoff * k};
      q.uvMin = {float(g->x0) / kAtlasSize, float(g->y0) / kAtlasSize};
      q.uvMax = {float(g->x1) / kAtlasSize, float(g->y1) / kAtlasSize};
      // A glyph with an empty atlas box adds no quad but still moves the pen.
      if (g->x1 > g->x0) out.push_back(q);
      pen += g->xadvance;
    }
  }
}

}  // namespace rp
