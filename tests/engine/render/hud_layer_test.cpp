// The HUD's own picture, drawn again only where its pass changed and composed over the 3-D
// picture: it must show what drawing the pass afresh shows, and what drawing it straight over
// the stretched 3-D picture showed.
#include "engine/render/hud_layer.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/scaled_target.h"
#include "engine/render/texture_library.h"
#include "tests/engine/render/ui_paint_fixture.h"

namespace rp::test {
namespace {

using Pixels = std::vector<unsigned char>;
using Pass = std::function<void(UiPainter&)>;

class HudLayerTest : public UiPaintFixture {
 protected:
  void SetUp() override {
    UiPaintFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    std::string error;
    ASSERT_TRUE(layer_.init(error)) << error;
    ASSERT_TRUE(fresh_.init(error)) << error;
    const std::vector<uint8_t> checker = {255, 255, 255, 255, 40, 90, 200, 160,
                                          40,  90,  200, 160, 255, 255, 255, 255};
    sprite_ = uploadTexture({2, 2, checker}, false, false);
  }
  void TearDown() override {
    if (sprite_) glDeleteTextures(1, &sprite_);
    UiPaintFixture::TearDown();
  }

  // The pass through `layer`, composed over a scene of plain green.
  Pixels throughLayer(HudLayer& layer, const Pass& pass, const std::vector<GLuint>& redrawn = {}) {
    if (!green_.texture()) {
      EXPECT_TRUE(green_.bind({kWidth / 2, kHeight / 2}));
      glClearColor(0.2f, 0.5f, 0.3f, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    painter_.begin(Vec2(window_->windowSize()));
    pass(painter_);
    EXPECT_TRUE(layer.update(painter_, window_->drawableSize(), redrawn));
    painter_.discard();
    layer.composeOver(green_.texture());
    return readPixels(window_->drawableSize());
  }

  HudLayer layer_, fresh_;
  ScaledTarget green_;
  GLuint sprite_ = 0;
};

// Overlapping translucent pieces, so any piece drawn out of order or left stale shows.
void panels(UiPainter& p, Vec2 moved, Color tint, float sweep, GLuint sprite) {
  p.fill({40, 40}, {300, 200}, {0.1f, 0.1f, 0.3f, 0.6f});
  p.quad({100 + moved.x, 80 + moved.y}, {220 + moved.x, 180 + moved.y}, {0, 0}, {1, 1}, tint,
         sprite);
  p.quad({400, 100}, {520, 220}, {0, 0}, {1, 1}, {1, 1, 1, 0.8f}, sprite,
         UiPainter::Mode::Sprite, sweep);
  p.fill({180, 150}, {460, 170}, {0.9f, 0.3f, 0.1f, 0.5f});
}

TEST_F(HudLayerTest, APassDrawnOnlyWhereItChangedShowsWhatDrawingItAfreshShows) {
  const Color tint{1, 0.8f, 0.6f, 0.7f};
  const Pass first = [&](UiPainter& p) { panels(p, {0, 0}, tint, 0.3f, sprite_); };
  struct Case {
    const char* what;
    Pass next;
  };
  const Case cases[] = {
      {"nothing", first},
      {"a tint", [&](UiPainter& p) { panels(p, {0, 0}, {0.2f, 1, 1, 0.9f}, 0.3f, sprite_); }},
      {"a sprite moved across another",
       [&](UiPainter& p) { panels(p, {170, -30}, tint, 0.3f, sprite_); }},
      {"a sweep", [&](UiPainter& p) { panels(p, {0, 0}, tint, 0.85f, sprite_); }},
      {"a piece added beneath others",
       [&](UiPainter& p) {
         p.fill({80, 120}, {500, 140}, {0, 0, 0, 0.5f});
         panels(p, {0, 0}, tint, 0.3f, sprite_);
       }},
      {"a piece taken out", [&](UiPainter& p) { p.fill({40, 40}, {300, 200}, {0.1f, 0.1f, 0.3f, 0.6f}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    layer_.invalidate();
    throughLayer(layer_, first);
    const Pixels kept = throughLayer(layer_, c.next);
    fresh_.invalidate();
    const Pixels afresh = throughLayer(fresh_, c.next);
    EXPECT_EQ(worstDifference(kept, afresh), 0);
    // Kept with its colours multiplied by coverage, the HUD rounds once more than when drawn
    // straight over the window.
    EXPECT_LE(worstDifference(afresh, paint(c.next)), 2);
  }
}

// A texture drawn anew under the same name (a minimap's picture) leaves its pieces' looks as they
// were: only being told of it redraws them.
TEST_F(HudLayerTest, APieceWhoseTextureWasDrawnAnewIsDrawnAgain) {
  const Pass pass = [&](UiPainter& p) { panels(p, {0, 0}, {1, 1, 1, 1}, 0.3f, sprite_); };
  throughLayer(layer_, pass);
  const std::vector<uint8_t> red = {200, 20, 20, 255, 200, 20, 20, 255,
                                    200, 20, 20, 255, 200, 20, 20, 255};
  glBindTexture(GL_TEXTURE_2D, sprite_);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, red.data());
  const Pixels kept = throughLayer(layer_, pass, {sprite_});
  fresh_.invalidate();
  EXPECT_EQ(worstDifference(kept, throughLayer(fresh_, pass)), 0);
}

// One pass for the stretch of a smaller 3-D picture and the HUD over it: what the blit and the
// HUD drawn over the window gave.
TEST_F(HudLayerTest, OverAScaledSceneOnePassShowsWhatTheStretchAndTheHudOverItShowed) {
  constexpr int kSceneWidth = kWidth / 2, kSceneHeight = kHeight / 2;
  std::vector<uint8_t> gradient;
  for (int y = 0; y < kSceneHeight; ++y)
    for (int x = 0; x < kSceneWidth; ++x)
      gradient.insert(gradient.end(), {uint8_t(x * 255 / kSceneWidth), uint8_t(y * 255 / kSceneHeight),
                                       uint8_t((x + y) * 255 / (kSceneWidth + kSceneHeight)), 255});
  ScaledTarget scene;
  ASSERT_TRUE(scene.reserve({kSceneWidth, kSceneHeight}));
  glBindTexture(GL_TEXTURE_2D, scene.texture());
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSceneWidth, kSceneHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                  gradient.data());
  const Pass pass = [&](UiPainter& p) { panels(p, {30, 10}, {1, 0.8f, 0.6f, 0.7f}, 0.6f, sprite_); };

  painter_.begin(Vec2(window_->windowSize()));
  pass(painter_);
  ASSERT_TRUE(layer_.update(painter_, window_->drawableSize(), {}));
  painter_.discard();
  layer_.composeOver(scene.texture());
  const Pixels composed = readPixels(window_->drawableSize());

  const Pixels stretchedThenPainted =
      paint(pass, [&] { scene.stretchTo(window_->drawableSize()); });
  EXPECT_LE(worstDifference(composed, stretchedThenPainted), 2);
}

}  // namespace
}  // namespace rp::test
