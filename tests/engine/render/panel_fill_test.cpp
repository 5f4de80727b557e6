// The cheap forms of the HUD's panels give the picture their whole sprites give.
#include "engine/render/panel_fill.h"

#include <gtest/gtest.h>

#include "engine/render/texture_library.h"
#include "engine/render/ui_painter.h"
#include "engine/ui/sprite_image.h"
#include "engine/ui/sprite_ref.h"
#include "tests/engine/render/ui_paint_fixture.h"

namespace rp::test {
namespace {

class PanelFillTest : public UiPaintFixture {};

// Paints each rectangle twice, once as a single quad with the whole sprite and once through
// drawPanel, and compares the two pictures pixel by pixel.
TEST_F(PanelFillTest, EachCheapFormMatchesTheWholeSprite) {
  struct Case {
    const char* sprite;
    Vec2 min, max;
  };
  // The second case has fractional corners: it is 569.5 by 120.25 pixels, and its sprite is built
  // at 570 by 120 texels. The last circle is 200 by 60, so it is not round on the screen.
  const Case cases[] = {{"solid", {20, 30}, {300, 90}},
                        {"rounded", {40.5f, 60}, {610, 180.25f}},
                        {"rounded", {100, 100}, {160, 330}},
                        {"circle", {300, 120}, {530, 350}},
                        {"circle", {50, 200}, {250, 260}}};
  const Color colour{0.95f, 0.55f, 0.15f, 0.6f};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sprite << " " << c.max.x - c.min.x << "x"
                                    << c.max.y - c.min.y);
    const Vec2 size = c.max - c.min;
    const glm::ivec2 texels(int(std::lround(size.x)), int(std::lround(size.y)));
    SpriteImage image;
    std::string error;
    ASSERT_TRUE(buildSprite(SpriteRef{c.sprite}, "", texels.x, texels.y, image, error)) << error;
    GLuint texture = uploadTexture({image.width, image.height, image.rgba}, false, false);
    auto whole = paint([&](UiPainter& p) { p.quad(c.min, c.max, {0, 0}, {1, 1}, colour, texture); });
    // Set from inside the paint callback, so a refusal by drawPanel is reported as such and not
    // only as a differing picture.
    bool cheap = false;
    auto parts = paint([&](UiPainter& p) {
      cheap = drawPanel(p, c.sprite, texels, c.min, c.max, colour, texture);
    });
    // Both paintings use the texture, so it can go only after the second.
    glDeleteTextures(1, &texture);
    EXPECT_TRUE(cheap);
    const int worst = worstDifference(whole, parts);
    EXPECT_LE(worst, 3) << "a pixel differs by " << worst << " levels";
  }
}

// A refusal is expected both for sprites that exist in another shape and for a name that stands
// for nothing.
TEST_F(PanelFillTest, OtherSpritesKeepTheirWholeQuad) {
  for (const char* sprite : {"arrow", "ring", "lock", "images/boat.png", "no such sprite"}) {
    SCOPED_TRACE(sprite);
    EXPECT_FALSE(drawPanel(painter_, sprite, {64, 64}, {0, 0}, {64, 64}, Color{1, 1, 1, 1}, 0));
  }
}

}  // namespace
}  // namespace rp::test
