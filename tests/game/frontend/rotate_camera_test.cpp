// The garage camera's pitch limit and its drag state.
#include "game/frontend/rotate_camera.h"

#include <gtest/gtest.h>

#include "engine/core/pointer_event.h"
#include "tests/game/frontend/frontend_app.h"

namespace rp::testing {
namespace {

TEST(ClampAngle, FoldsOneTurnBackBeforeLimiting) {
  // -400 plus one turn is -40, which is below the minimum and becomes -20. In the same way 370
  // minus one turn is 10, which is within the limits and stays.
  EXPECT_FLOAT_EQ(ClampAngle(-400, -20, 80), -20);
  EXPECT_FLOAT_EQ(ClampAngle(-400, -50, 80), -40);  // raised to -40 first
  EXPECT_FLOAT_EQ(ClampAngle(370, -20, 80), 10);
  EXPECT_FLOAT_EQ(ClampAngle(30, -20, 80), 30);
}

class GarageCamera : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.load("menu"));
    app.frames(1);
    cam = app.rt().find("/GarageCamera")->getComponent<RotateCamera>();
  }
  // Press, move and release follow each other with no frame between them, so whatever the camera
  // does over time starts only after the release.
  void drag(Vec2 from, Vec2 to) {
    PointerEvent e;
    e.pointerId = -1;
    e.position = from;
    cam->onPointerDown(e);
    e.position = to;
    cam->onDrag(e);
    cam->onPointerUp(e);
  }
  FrontendApp app;
  RotateCamera* cam = nullptr;
};

TEST_F(GarageCamera, StartsFromAPitchOfSixteen) { EXPECT_FLOAT_EQ(cam->y, 16); }

TEST_F(GarageCamera, AReleaseShortAlongEitherAxisEndsTheDragAtOnce) {
  // The pointer moves 4 along x and 50 along y. One short axis is enough to end the drag without a
  // coasting phase.
  drag({100, 100}, {104, 150});
  EXPECT_FLOAT_EQ(cam->xMouseMoved, 4);
  EXPECT_FLOAT_EQ(cam->yMouseMoved, 50);
  EXPECT_FALSE(cam->isDrag());
  EXPECT_FALSE(cam->isInvoking("StartCounting"));
}

TEST_F(GarageCamera, ALongReleaseCoastsUntilTheFirstCounterTick) {
  // Here both axes move far, by 60 and 50, so the drag outlives the release until the counter ends
  // it within three frames.
  drag({100, 100}, {160, 150});
  EXPECT_TRUE(cam->isDrag());
  EXPECT_TRUE(cam->isInvoking("StartCounting"));
  app.frames(3);
  EXPECT_FALSE(cam->isDrag());
}

TEST_F(GarageCamera, WithoutTouchEnabledItNeverDrags) {
  cam->EnableTouch = false;
  drag({100, 100}, {300, 300});
  EXPECT_FALSE(cam->isDrag());
  // The angle is read after the refused drag, so the frames that follow show whether anything
  // still turns the camera.
  const float x = cam->x;
  app.frames(10);  // rotationSpeed 0: it stands still
  EXPECT_FLOAT_EQ(cam->x, x);
}

}  // namespace
}  // namespace rp::testing
