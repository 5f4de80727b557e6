// The HUD's quads: an outline drawn in one quad per letter, and round timers' sweeps.
#include "engine/render/ui_painter.h"

#include <gtest/gtest.h>

#include "engine/render/font.h"
#include "engine/render/texture_library.h"
#include "tests/engine/render/ui_paint_fixture.h"

namespace rp::test {
namespace {

class UiPainterTest : public UiPaintFixture {};

// Letters close together (their atlas neighbours lie within an outline's reach of each other), at
// sizes and widths the HUD uses and beyond.
TEST_F(UiPainterTest, AGlyphsRingDrawsWhatEightMovedCopiesDrew) {
  Font font;
  std::string error;
  if (!font.loadDefault(error)) GTEST_SKIP() << "no DejaVu font here: " << error;
  const GLuint atlas = uploadTexture(font.atlas(), false, false);
  struct Case {
    float size, width;
  };
  const Case cases[] = {{16, 1}, {28, 2}, {44, 1.5f}, {72, 5}};
  const Color ring{0, 0, 0, 0.85f}, letters{1, 0.9f, 0.2f, 1};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << c.size << ", outline " << c.width);
    std::vector<GlyphQuad> glyphs;
    font.layout("Tap to paddle! Wgjq", c.size, Rect{{10, 100}, {620, 160}},
                TextAnchor::MiddleCenter, glyphs);
    ASSERT_FALSE(glyphs.empty());
    glBindTexture(GL_TEXTURE_2D, atlas);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, font.atlas().width, font.atlas().height, GL_RGBA,
                    GL_UNSIGNED_BYTE, font.atlas().rgba.data());
    auto drawLetters = [&](UiPainter& p) {
      for (const GlyphQuad& g : glyphs)
        p.quad(g.min, g.max, g.uvMin, g.uvMax, letters, atlas, UiPainter::Mode::Glyphs);
    };
    auto copies = paint([&](UiPainter& p) {
      const float w = c.width;
      for (Vec2 d : {Vec2(-w, 0), Vec2(w, 0), Vec2(0, -w), Vec2(0, w), Vec2(-w, -w), Vec2(w, -w),
                     Vec2(-w, w), Vec2(w, w)})
        for (const GlyphQuad& g : glyphs)
          p.quad(g.min + d, g.max + d, g.uvMin, g.uvMax, ring, atlas, UiPainter::Mode::Glyphs);
      drawLetters(p);
    });
    auto rings = paint([&](UiPainter& p) {
      for (const GlyphQuad& g : glyphs)
        p.glyphRing(g.min, g.max, g.uvMin, g.uvMax, c.width, ring, atlas);
      drawLetters(p);
    });
    EXPECT_NE(copies, paint(drawLetters)) << "the outline shows";
    EXPECT_LE(worstDifference(copies, rings), 3);
  }
  glDeleteTextures(1, &atlas);
}

// A white disc sprite at 40 % of its sweep: drawn clockwise from twelve o'clock.
TEST_F(UiPainterTest, ARadialFillKeepsTheClockwiseSweepFromTheTop) {
  const GLuint white = painter_.whiteTexture();
  auto p = paint([&](UiPainter& u) {
    u.quad({200, 80}, {400, 280}, {0, 0}, {1, 1}, Color{1, 1, 1, 1}, white, UiPainter::Mode::Sprite,
           0.4f);
  });
  struct Probe {
    int x, y;
    bool drawn;
  };
  // Centre (300, 180); 0.4 of a turn ends at 144 degrees clockwise from the top.
  const Probe probes[] = {{310, 260, true},    // just past twelve o'clock
                          {380, 180, true},    // three o'clock
                          {360, 140, true},    // 124 degrees
                          {330, 120, false},   // 153 degrees
                          {290, 110, false},   // past six o'clock
                          {220, 180, false},   // nine o'clock
                          {290, 260, false}};  // just before twelve o'clock
  for (const Probe& q : probes) {
    SCOPED_TRACE(testing::Message() << q.x << "," << q.y);
    EXPECT_EQ(at(p, q.x, q.y).r == 255, q.drawn);
  }
}

}  // namespace
}  // namespace rp::test
