/*
 * Draws the "render_basic" fixture scene offscreen and judges the renderer by the pixels read
 * back, or by whether render() says it drew. World points and widgets are turned into window
 * pixels, and regions there are then counted by colour or compared between two pictures. frame()
 * steps the runtime before drawing while draw() only draws, so tests that need one scene in two
 * pictures step once and then draw repeatedly. Many of them also hide /Splash, which would
 * otherwise change the picture by itself.
 */
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>

#include "engine/platform/loading_spinner.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "tests/engine/render/render_fixture.h"

namespace rp::test {
namespace {

using Pixels = std::vector<unsigned char>;

class RendererTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // A skip or a fatal failure in the base SetUp only returns from that function, so it has to be
    // checked here: without a window there is no runtime to load a scene into.
    if (IsSkipped() || HasFatalFailure()) return;
    load("render_basic");
  }

  // Where a world point lands on the screen, through the scene's camera.
  glm::ivec2 project(Vec3 world) {
    Camera* cam = currentCamera(*rt_);
    Vec4 clip = cam->projectionMatrix(float(kWidth) / kHeight) * cam->viewMatrix() * Vec4(world, 1);
    // Dividing by w gives -1 to 1 on each axis with y up, the way at() counts rows; (0, 0) becomes
    // pixel (320, 180). The point has to be in front of the camera, as a negative w would mirror
    // it.
    Vec2 ndc = Vec2(clip) / clip.w;
    return glm::ivec2((ndc * 0.5f + 0.5f) * Vec2(kWidth, kHeight));
  }

  // Both lookups are used without a check, so the path must name a widget of the loaded scene.
  Rect screenRect(const char* path) { return *widgetScreenRect(*rt_->find(path)); }

  // The far edges are left out, and the rectangle must lie inside the window because at() does no
  // bounds check.
  static int count(const Pixels& p, Rect r, bool (*match)(glm::u8vec4)) {
    int n = 0;
    for (int y = int(r.min.y); y < int(r.max().y); ++y)
      for (int x = int(r.min.x); x < int(r.max().x); ++x) n += match(at(p, x, y)) ? 1 : 0;
    return n;
  }

  // Sums the absolute differences of red, green and blue, leaving alpha out; 0 means the region
  // shows the same colours in both pictures.
  static long difference(const Pixels& a, const Pixels& b, Rect r) {
    long sum = 0;
    for (int y = int(r.min.y); y < int(r.max().y); ++y)
      for (int x = int(r.min.x); x < int(r.max().x); ++x)
        for (int k = 0; k < 3; ++k) sum += std::abs(int(at(a, x, y)[k]) - int(at(b, x, y)[k]));
    return sum;
  }
};

// The two matchers cannot both accept a pixel: yellow needs green above 180, red needs it below
// 80.
bool yellow(glm::u8vec4 c) { return c.r > 200 && c.g > 180 && c.b < 90; }
bool red(glm::u8vec4 c) { return c.r > 170 && c.g < 80 && c.b < 80; }

TEST_F(RendererTest, DrawsAPictureNotABlankFrame) {
  Pixels p = frame();
  std::set<uint32_t> colours;
  // Samples every seventh pixel, about 33,000 of them, and packs each colour into one number for
  // the set. A frame that was only cleared would give a single colour.
  for (size_t i = 0; i < p.size(); i += 4 * 7)
    colours.insert(uint32_t(p[i]) << 16 | uint32_t(p[i + 1]) << 8 | p[i + 2]);
  EXPECT_GT(colours.size(), 300u);
}

struct SurfaceCase {
  const char* what;
  Vec3 world;
  int dominant;  // 0 red, 1 green, 2 blue
};

TEST_F(RendererTest, SurfacesShowTheirColourWhereTheCameraSeesThem) {
  Pixels p = frame();
  const SurfaceCase cases[] = {{"river", {-6, 0, 6}, 2},
                               {"river near the camera", {4, 0, -2}, 2},
                               {"left bank", {-21, 0.7f, 20}, 1},
                               {"right bank", {21, 0.7f, 20}, 1},
                               {"ring", {-1.7f, 1.6f, 14}, 0}};
  for (const SurfaceCase& c : cases) {
    glm::ivec2 s = project(c.world);
    // A point off the screen would make at() read some other pixel or run past the picture, so a
    // moved camera must stop the test here.
    ASSERT_TRUE(s.x >= 0 && s.y >= 0 && s.x < kWidth && s.y < kHeight) << c.what;
    glm::u8vec4 colour = at(p, s.x, s.y);
    for (int k = 0; k < 3; ++k) {
      if (k == c.dominant) continue;
      // The expected channel has to lead each of the other two by more than 15 levels, so a nearly
      // grey pixel does not pass.
      EXPECT_GT(int(colour[c.dominant]), int(colour[k]) + 15)
          << c.what << " at " << s.x << "," << s.y << ": " << int(colour.r) << " " << int(colour.g)
          << " " << int(colour.b);
    }
  }
}

TEST_F(RendererTest, HudButtonIsDrawnWhereItStandsAndGoesWithItsObject) {
  Rect button = screenRect("/HudCanvas/RaceButton");
  // A strip from 4% to 12% of the button's width and 30% to 70% of its height, clear of the
  // corners and the middle. Each pixel in it must be red while the button shows, and none once it
  // is hidden.
  Rect edge{button.min + Vec2(button.size.x * 0.04f, button.size.y * 0.3f),
            Vec2(button.size.x * 0.08f, button.size.y * 0.4f)};
  Pixels shown = frame();
  EXPECT_EQ(count(shown, edge, red), int(edge.size.x) * int(edge.size.y));
  rt_->find("/HudCanvas/RaceButton")->setActive(false);
  EXPECT_EQ(count(frame(), edge, red), 0);
}

TEST_F(RendererTest, TextIsDrawnInItsRectangle) {
  Rect label = screenRect("/HudCanvas/TimeText");
  EXPECT_GT(count(frame(), label, yellow), 150);
  rt_->find("/HudCanvas/TimeText")->getComponent<Text>()->text = "";
  EXPECT_EQ(count(frame(), label, yellow), 0);
}

TEST_F(RendererTest, TextureOffsetMovesTheWater) {
  Rect water{Vec2(20, 10), Vec2(200, 60)};
  rt_->frame(1.0f / 60);
  Pixels before = draw();
  // The runtime is not stepped between these drawings, so any difference measured further down
  // comes from the texture offset alone.
  EXPECT_EQ(difference(before, draw(), water), 0) << "the picture must be steady by itself";
  auto* river = rt_->find("/River")->getComponent<MeshRenderer>();
  river->mainTextureOffset += Vec2(0.3f, 0.45f);
  long moved = difference(before, draw(), water);
  // The region has 200 by 60 pixels of three channels, so the bound is 288,000.
  EXPECT_GT(moved, long(water.size.x * water.size.y) * 3 * 8) << "mean change under 8 levels";
}

TEST_F(RendererTest, SpinnerTurnsOverEveryScreenAcrossASceneChangeUntilStopped) {
  Rect middle{Vec2(kWidth / 2 - 40, kHeight / 2 - 40), Vec2(80, 80)};
  rt_->find("/Splash")->setActive(false);
  Pixels plain = frame();
  LoadingSpinner& spinner = LoadingSpinner::of(*rt_);
  spinner.setStyle(0);
  spinner.start();
  // Over 80 by 80 pixels this is only about a tenth of a level per channel, enough to tell that
  // something was drawn there without fixing the spinner's look.
  EXPECT_GT(difference(plain, frame(), middle), 2000);
  ASSERT_TRUE(rt_->loadScene("render_basic"));
  // The requested scene change has been carried out once this frame has run. The new scene brings
  // its own active /Splash, which has to be hidden again to match the plain picture.
  rt_->frame(1.0f / 60);
  rt_->find("/Splash")->setActive(false);
  EXPECT_GT(difference(plain, frame(), middle), 2000) << "still spinning in the new scene";
  spinner.stop();
  EXPECT_EQ(difference(plain, frame(), middle), 0);
}

TEST_F(RendererTest, MinimapShowsInItsCornerWhileItsRootObjectIsActive) {
  // Rows count from the bottom, so this is a patch near the top right corner.
  Rect corner{Vec2(kWidth - 60, kHeight - 60), Vec2(30, 30)};
  Pixels withMap = frame();
  rt_->find("/Minimap")->setActive(false);
  Pixels without = frame();
  // Asks for a mean change above 20 levels a pixel, summed over the three channels.
  EXPECT_GT(difference(withMap, without, corner), 30 * 30 * 20);
}

TEST_F(RendererTest, UnknownMeshAndTextureNamesFallBackWithAMessage) {
  auto* boat = rt_->find("/Boat")->getComponent<MeshRenderer>();
  boat->mesh = "canoe-that-is-not-there";
  boat->mainTexture = "mud";
  // Counts the log lines that mention either bad name, so the 2 expected below means one line for
  // the mesh and one for the texture.
  auto warnings = [&] {
    int n = 0;
    for (const std::string& line : rt_->log().lines())
      n += line.find("canoe-that-is-not-there") != std::string::npos ||
           line.find("\"mud\"") != std::string::npos;
    return n;
  };
  frame();
  EXPECT_EQ(warnings(), 2);
  frame();
  EXPECT_EQ(warnings(), 2) << "each bad name is reported once, not every frame";
}

TEST_F(RendererTest, LowerQualitiesDrawTheSceneCoarserWhileTheHudStaysSharp) {
  struct Case {
    RenderQuality quality;
    float scale;
  };
  Rect label = screenRect("/HudCanvas/TimeText");
  Rect water{Vec2(20, 10), Vec2(200, 60)};
  // The only step of the runtime in this test, so the pictures differ by quality alone.
  rt_->frame(1.0f / 60);
  rt_->store().setInt(kRenderQualityKey, int(RenderQuality::High));
  Pixels sharp = draw();
  const Case cases[] = {{RenderQuality::High, 1.0f}, {RenderQuality::Medium, 0.75f},
                        {RenderQuality::Low, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(renderQualityName(c.quality));
    // Writing the stored setting is enough: the renderer follows it at the next sceneScale() or
    // render() without being told.
    rt_->store().setInt(kRenderQualityKey, int(c.quality));
    EXPECT_EQ(renderer_->sceneScale(), c.scale);
    Pixels p = draw();
    // An equal count of yellow pixels shows that the text kept its full resolution while the scene
    // behind it was scaled.
    EXPECT_EQ(count(p, label, yellow), count(sharp, label, yellow)) << "the HUD is drawn full size";
    const long change = difference(sharp, p, water);
    if (c.scale < 1) {
      EXPECT_GT(change, 0) << "the scene is drawn at its scale";
    }
    // The same picture, only softer: on average within a few levels.
    EXPECT_LT(change, long(water.size.x * water.size.y) * 3 * 12);
  }
}

TEST_F(RendererTest, AFrameThatShowsNothingNewIsNotDrawnAgain) {
  auto render = [&] {
    // The result says whether a picture was drawn; false means the last one still stands.
    return renderer_->render(window_->drawableSize(), Vec2(window_->windowSize()), 0.0f);
  };
  rt_->frame(1.0f / 60);
  EXPECT_TRUE(render()) << "skipping is off unless asked for";
  EXPECT_TRUE(render());
  renderer_->setSkipUnchanged(true);
  EXPECT_FALSE(render()) << "the same picture as the last one drawn";
  rt_->time().setTimeScale(0);
  rt_->frame(1.0f / 60);
  EXPECT_FALSE(render()) << "a paused frame shows what the last one showed";
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"the water scrolls",
       [&] { rt_->find("/River")->getComponent<MeshRenderer>()->mainTextureOffset.x += 0.1f; }},
      {"an object moves", [&] { rt_->find("/Boat")->transform().translate(Vec3(0.2f, 0, 0)); }},
      {"a HUD text changes",
       [&] { rt_->find("/HudCanvas/TimeText")->getComponent<Text>()->text = "0:42"; }},
      {"the window was uncovered", [&] { renderer_->invalidate(); }},
  };
  // The changes pile up on one scene. Each must cause exactly one drawing: the second render()
  // returns false only if the first took the changed state as its new reference. The runtime is
  // not stepped, so render() itself has to notice the change.
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.make();
    EXPECT_TRUE(render());
    EXPECT_FALSE(render());
  }
}

TEST_F(RendererTest, AViewDriftingSlowlyByItselfIsDrawnAtAThirdOfTheRate) {
  struct Case {
    const char* what;
    float degreesPerSecond;
    float metresPerSecond;
    bool held;        // a finger on the screen
    bool boatMoves;
    int lowest, highest;  // frames drawn of 60
  };
  // A third of 60 frames is 20, with two either way for where the count starts and ends. Per frame
  // the orbit turns about 0.08 degrees and slides about 0.012 metres; the quick turn makes 1
  // degree and the quick slide about 0.13 metres. A touch or another moving object brings back the
  // full rate even for the slow orbit.
  const Case cases[] = {
      {"the menu's orbit", 5, 0.7f, false, false, 18, 22},
      {"a quick turn", 60, 0.7f, false, false, 60, 60},
      {"a quick slide", 5, 8, false, false, 60, 60},
      {"the orbit under a finger", 5, 0.7f, true, false, 60, 60},
      {"the orbit while the boat moves", 5, 0.7f, false, true, 60, 60},
  };
  renderer_->setSkipUnchanged(true);
  rt_->find("/Splash")->setActive(false);  // nothing moves but what a case moves
  Transform& camera = currentCamera(*rt_)->transform();
  const float dt = 1.0f / 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The touch begins before the frame that precedes the count, so it is already held when
    // counting starts, and it is lifted at the end so that the next case does not inherit it.
    if (c.held) Input::of(*rt_).touchDown(1, Vec2(kWidth / 2, kHeight / 2));
    rt_->frame(dt);
    // Makes the first counted frame due whatever picture the case before left behind.
    renderer_->invalidate();
    int drawn = 0;
    for (int i = 0; i < 60; ++i) {
      camera.rotate(Vec3(0, c.degreesPerSecond * dt, 0));
      camera.translate(Vec3(c.metresPerSecond * dt, 0, 0));
      if (c.boatMoves) rt_->find("/Boat")->transform().translate(Vec3(0, 0, 0.05f));
      rt_->frame(dt);
      drawn += renderer_->render(window_->drawableSize(), Vec2(window_->windowSize()), dt) ? 1 : 0;
    }
    EXPECT_GE(drawn, c.lowest);
    EXPECT_LE(drawn, c.highest);
    if (c.held) Input::of(*rt_).touchUp(1, Vec2(kWidth / 2, kHeight / 2));
  }
}

TEST_F(RendererTest, TheSceneRightAroundAnOpaquePanelIsDrawnAsWithoutIt) {
  // The 3-D pass leaves out what the opaque button hides; whatever it leaves out must not show
  // around the button, where the stretch of a coarse pass reads across the button's edge.
  Rect button = screenRect("/HudCanvas/RaceButton");
  // At the Low scale of 0.5 one scene pixel spans two window pixels, so a ring of 4 covers two
  // scene pixels beyond the button's edge.
  const float ring = 4;
  // Strips below, above, left and right of the button. The first two are longer by the ring at
  // both ends and so take in the corners; the side strips span only the button's height, and no
  // pixel is counted twice.
  const Rect around[] = {
      {button.min - Vec2(ring), Vec2(button.size.x + 2 * ring, ring)},
      {Vec2(button.min.x - ring, button.max().y), Vec2(button.size.x + 2 * ring, ring)},
      {Vec2(button.min.x - ring, button.min.y), Vec2(ring, button.size.y)},
      {Vec2(button.max().x, button.min.y), Vec2(ring, button.size.y)},
  };
  rt_->find("/Splash")->setActive(false);  // the same scene in both pictures
  rt_->frame(1.0f / 60);
  for (RenderQuality q : {RenderQuality::High, RenderQuality::Medium, RenderQuality::Low}) {
    SCOPED_TRACE(renderQualityName(q));
    rt_->store().setInt(kRenderQualityKey, int(q));
    rt_->find("/HudCanvas/RaceButton")->setActive(true);
    Pixels with = draw();
    rt_->find("/HudCanvas/RaceButton")->setActive(false);
    Pixels without = draw();
    // No tolerance here: even one level of difference would mean that the hidden part of the scene
    // leaked out past the button.
    for (const Rect& r : around) EXPECT_EQ(difference(with, without, r), 0);
  }
}

// The HUD keeps its picture between frames and draws again only where its quads changed; after
// any change, the frame must show what a frame drawn from nothing shows.
TEST_F(RendererTest, AHudKeptBetweenFramesShowsWhatDrawingItAfreshShows) {
  glm::ivec2 size(kWidth, kHeight);
  // Reads size when called, so a case that changes it affects both the kept and the fresh drawing,
  // and the pixels are read at the same size.
  auto drawAt = [&] {
    renderer_->render(size, Vec2(size), 1.0f / 60.0f);
    return readPixels(size);
  };
  Text* time = rt_->find("/HudCanvas/TimeText")->getComponent<Text>();
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  // Each change starts from what the ones before it left. The smaller window is 480 by 180, so its
  // shape changes along with its size.
  const Change changes[] = {
      {"a text changes", [&] { time->text = "0:42"; }},
      {"a text grows", [&] { time->text = "10:42.5"; }},
      {"a button goes", [&] { rt_->find("/HudCanvas/RaceButton")->setActive(false); }},
      {"a button comes back", [&] { rt_->find("/HudCanvas/RaceButton")->setActive(true); }},
      {"the minimap goes", [&] { rt_->find("/Minimap")->setActive(false); }},
      {"the minimap comes back", [&] { rt_->find("/Minimap")->setActive(true); }},
      {"the scale drops",
       [&] { rt_->store().setInt(kRenderQualityKey, int(RenderQuality::Low)); }},
      {"the scale rises",
       [&] { rt_->store().setInt(kRenderQualityKey, int(RenderQuality::High)); }},
      {"the window shrinks", [&] { size = glm::ivec2(kWidth * 3 / 4, kHeight / 2); }},
      {"the window grows back", [&] { size = glm::ivec2(kWidth, kHeight); }},
      {"the scene is loaded again", [&] { ASSERT_TRUE(rt_->loadSceneNow("render_basic")); }},
  };
  rt_->find("/Splash")->setActive(false);  // nothing moves by itself between the two drawings
  rt_->frame(1.0f / 60);
  drawAt();
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.make();
    rt_->find("/Splash")->setActive(false);
    // Loading the scene again replaces its objects, so the old pointer must not be used
    // afterwards. The changes above capture the variable by reference and see the new one.
    time = rt_->find("/HudCanvas/TimeText")->getComponent<Text>();
    rt_->frame(1.0f / 60);
    const Pixels kept = drawAt();
    // Drops what was kept, so the next drawing starts from nothing. The runtime is not stepped in
    // between, which lets the two pictures be held to exact equality.
    renderer_->invalidate();
    // Compared as a plain bool, so a failure does not print two whole pictures.
    EXPECT_TRUE(kept == drawAt());
  }
}

}  // namespace
}  // namespace rp::test
