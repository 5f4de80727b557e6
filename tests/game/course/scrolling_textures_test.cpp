// Scrolling surfaces follow the game clock.
#include "game/course/scrolling_textures.h"

#include "engine/render/mesh_renderer.h"
#include "tests/game/course/course_test_support.h"

namespace rp {
namespace {

// Checks that a scrolling surface takes its texture offset from the game clock times its speeds,
// not from steps added up. The fixture puts a renderer and the script on one object and leaves a
// second object free for comparisons. Frames last exactly one fixed step, so the clock and the
// frame count agree.
class ScrollingSurface : public testing::CourseTest {
 protected:
  ScrollingSurface() {
    rt.time().setFixedStep(kStep);  // one fixed step per frame
    renderer = &water.addComponent<MeshRenderer>();
    scrolling = &water.addComponent<ScrollingTextures>();
  }
  // The added half keeps a division that lands just under a whole number from losing a frame.
  void seconds(float s) { frames(int(s / kStep + 0.5f), kStep); }

  static constexpr float kStep = 0.02f;
  GameObject& water = object("Water");
  GameObject& other = object("OtherWater");
  MeshRenderer* renderer = nullptr;
  ScrollingTextures* scrolling = nullptr;
};

TEST_F(ScrollingSurface, OffsetIsTheClockTimesTheSpeeds) {
  auto& shared = other.addComponent<MeshRenderer>();
  seconds(4);
  ASSERT_NEAR(rt.time().clock(), 4.0, 1e-6);
  // Four seconds at the speed of 0.25 the script starts with make 1.0 on both axes.
  EXPECT_NEAR(renderer->mainTextureOffset.x, 1.0f, 1e-4);
  EXPECT_NEAR(renderer->mainTextureOffset.y, 1.0f, 1e-4);
  EXPECT_EQ(shared.mainTextureOffset, Vec2(0));  // only this object's own material moves
}

TEST_F(ScrollingSurface, TheTriggerFreezesItAndOnAgainItJumpsToTheClock) {
  scrolling->horizontalScrollSpeed = 0.5f;
  scrolling->verticalScrollSpeed = 0;
  seconds(1);
  EXPECT_EQ(water.sendMessage("DoActivateTrigger"), 1);  // as an activation trigger sends it
  seconds(1);
  EXPECT_NEAR(renderer->mainTextureOffset.x, 0.5f, 1e-4);
  scrolling->DoActivateTrigger();
  seconds(0.02f);
  // The clock ran on while the surface was frozen: 2.02 s at 0.5 is 1.01. An offset that resumed
  // from where it stopped would be 0.51.
  EXPECT_NEAR(renderer->mainTextureOffset.x, 1.01f, 1e-4);
  EXPECT_EQ(renderer->mainTextureOffset.y, 0.0f);
}

TEST_F(ScrollingSurface, FrozenGameTimeFreezesTheSurface) {
  seconds(1);
  const Vec2 offset = renderer->mainTextureOffset;
  // With a time scale of zero frames still run, but the clock stands still.
  rt.time().setTimeScale(0);
  seconds(1);
  EXPECT_EQ(renderer->mainTextureOffset, offset);
}

TEST_F(ScrollingSurface, WithoutARendererNothingHappens) {
  other.addComponent<ScrollingTextures>();
  seconds(1);
  // The surface that has a renderer goes on scrolling beside the one without: one second at 0.25.
  EXPECT_NEAR(renderer->mainTextureOffset.x, 0.25f, 1e-4);
}

}  // namespace
}  // namespace rp
