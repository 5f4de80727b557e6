/*
 * Checks text layout through the quads it produces: where they sit in a rectangle, where lines
 * break, and what happens to characters outside the first atlas. Each test lays out short strings
 * with the default font and compares quad bounds, texture coordinates or the atlas version.
 * Without that font the tests are skipped.
 */
#include "engine/render/font.h"

#include <gtest/gtest.h>

namespace rp {
namespace {

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // Skipping in SetUp also keeps the test body from running on a font that did not load.
    if (!font.loadDefault(error)) GTEST_SKIP() << "no DejaVu font here: " << error;
  }
  static Rect extent(const std::vector<GlyphQuad>& q) {
    // The bounds start inside out so that the first quad replaces both; an empty list would leave
    // them that way.
    Vec2 lo(1e9f), hi(-1e9f);
    for (const GlyphQuad& g : q) {
      lo = glm::min(lo, g.min);
      hi = glm::max(hi, g.max);
    }
    return {lo, hi - lo};
  }
  Font font;
};

TEST_F(FontTest, TextSitsAtItsAlignmentPointInsideItsRectangle) {
  // The second pair is a size, not a corner: the box runs from (100, 100) to (500, 300), with its
  // centre at (300, 200).
  const Rect box{Vec2(100, 100), Vec2(400, 200)};
  struct Case {
    TextAnchor anchor;
    int column, row;  // 0 left/top, 1 centre, 2 right/bottom
  };
  const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},
                        {TextAnchor::MiddleCenter, 1, 1},
                        {TextAnchor::LowerRight, 2, 2},
                        {TextAnchor::MiddleLeft, 0, 1},
                        {TextAnchor::UpperRight, 2, 0}};
  for (const Case& c : cases) {
    std::vector<GlyphQuad> quads;
    font.layout("Go..", 40, box, c.anchor, quads);
    ASSERT_EQ(quads.size(), 4u);
    Rect r = extent(quads);
    float slack = 8;
    if (c.column == 0) {
      EXPECT_NEAR(r.min.x, box.min.x, slack);
    }
    if (c.column == 1) {
      EXPECT_NEAR(r.center().x, box.center().x, slack);
    }
    if (c.column == 2) {
      EXPECT_NEAR(r.max().x, box.max().x, slack);
    }
    // Layout space has y growing upwards, so the top row is compared with the largest y.
    if (c.row == 0) {
      EXPECT_NEAR(r.max().y, box.max().y, 12);
    }
    if (c.row == 1) {
      EXPECT_NEAR(r.center().y, box.center().y, 12);
    }
    if (c.row == 2) {
      EXPECT_NEAR(r.min.y, box.min.y, 12);
    }
  }
}

TEST_F(FontTest, LongTextWrapsAtSpacesAndNewlinesStartLines) {
  const Rect narrow{Vec2(0, 0), Vec2(160, 400)};
  std::vector<GlyphQuad> one, wrapped, broken;
  font.layout("PADDLE", 30, narrow, TextAnchor::UpperLeft, one);
  font.layout("PADDLE PADDLE PADDLE", 30, narrow, TextAnchor::UpperLeft, wrapped);
  font.layout("A\nB", 30, narrow, TextAnchor::UpperLeft, broken);
  EXPECT_LE(extent(wrapped).max().x, 161);
  // Three words on three lines: the height of one line plus two line steps.
  EXPECT_NEAR(extent(wrapped).size.y, extent(one).size.y + 2 * font.lineHeight(30), 2);
  ASSERT_EQ(broken.size(), 2u);
  EXPECT_NEAR(broken[0].min.y - broken[1].min.y, font.lineHeight(30), 1);
}

TEST_F(FontTest, CharactersBeyondLatin1AreBakedWhenFirstUsedAndNeverDrawnAsQuestionMarks) {
  std::vector<GlyphQuad> accented, baked, question;
  std::vector<uint32_t> missing;
  Rect box{Vec2(0), Vec2(500, 100)};
  font.layout("\xC3\xA9", 30, box, TextAnchor::UpperLeft, accented);  // é, in Latin-1
  font.layout("?", 30, box, TextAnchor::UpperLeft, question);
  // Taken after the accented letter and the question mark are laid out, so only the two new
  // characters can raise it.
  const int before = font.atlasVersion();
  font.layout("\xE2\x9C\x93\xE2\x82\xAC", 30, box, TextAnchor::UpperLeft, baked, &missing);  // ✓€
  EXPECT_EQ(accented.size(), 1u);
  ASSERT_EQ(baked.size(), 2u);
  EXPECT_TRUE(missing.empty());
  EXPECT_GT(font.atlasVersion(), before);
  // Sharing the question mark's place in the atlas would mean that it had been drawn as a
  // substitute.
  for (const GlyphQuad& g : baked) EXPECT_NE(g.uvMin, question[0].uvMin);
  // Baked once: the same text again adds nothing to the atlas.
  const int after = font.atlasVersion();
  baked.clear();
  font.layout("\xE2\x9C\x93\xE2\x82\xAC", 30, box, TextAnchor::UpperLeft, baked);
  EXPECT_EQ(font.atlasVersion(), after);
}

TEST_F(FontTest, CharactersTheFontLacksAreLeftOutAndHandedBack) {
  std::vector<GlyphQuad> quads;
  std::vector<uint32_t> missing;
  Rect box{Vec2(0), Vec2(500, 100)};
  // The literal is split before B because B is a hex digit, and the escape \xBD would otherwise
  // swallow it.
  font.layout("A\xF4\x8F\xBF\xBD" "B", 30, box, TextAnchor::UpperLeft, quads, &missing);  // U+10FFFD
  // Only A and B get quads; the character between them leaves no placeholder.
  EXPECT_EQ(quads.size(), 2u);
  EXPECT_EQ(missing, (std::vector<uint32_t>{0x10FFFD}));
  EXPECT_FALSE(font.has(0x10FFFD));
}

}  // namespace
}  // namespace rp
