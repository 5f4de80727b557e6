// The minimap's picture is redrawn once the view has moved by a pixel somewhere on the map, no
// more often than every other frame, and now and then anyway for what moves on the course.
#include "engine/render/minimap_refresh.h"

#include <gtest/gtest.h>

namespace rp {
namespace {

// A 200-pixel map showing 50 m either way: 2 pixels a metre.
MinimapView viewAt(Vec3 centre, float heading = 0) { return {centre, heading, 50, 200}; }

struct RefreshCase {
  const char* what;
  MinimapView next;
  double after;  // seconds since the last picture
  bool due;
};

TEST(MinimapRefresh, RedrawsOnceTheViewMovedAPixelOrAWhileHasPassed) {
  const MinimapView start = viewAt({10, 0, 20}, 30);
  const double frame = 1.0 / 60;
  const RefreshCase cases[] = {
      {"nothing moved, a frame later", start, frame, false},
      {"a third of a pixel on, two frames later", viewAt({10, 0, 20.15f}, 30), 2 * frame, false},
      {"a pixel on, two frames later", viewAt({10, 0, 20.5f}, 30), 2 * frame, true},
      {"a pixel on, the very next frame", viewAt({10, 0, 20.5f}, 30), frame, false},
      {"only up or down: the map does not show height", viewAt({10, 5, 20}, 30), 2 * frame, false},
      {"turned a pixel's worth at the corners", viewAt({10, 0, 20}, 30.5f), 2 * frame, true},
      {"turned across the wrap of a full turn", viewAt({10, 0, 20}, 30 - 359.5f), 2 * frame, true},
      {"nothing moved for a quarter of a second", start, 0.25, true},
      {"drawn larger", {start.centre, start.heading, start.viewRadius, 300}, frame, true},
      {"zoomed out", {start.centre, start.heading, 80, start.pixels}, frame, true},
  };
  for (const RefreshCase& c : cases) {
    MinimapRefresh refresh;
    ASSERT_TRUE(refresh.due(start, 10.0)) << "the first picture is always drawn";
    EXPECT_EQ(refresh.due(c.next, 10.0 + c.after), c.due) << c.what;
  }
}

TEST(MinimapRefresh, SmallStepsAddUpFromTheLastPictureDrawn) {
  MinimapRefresh refresh;
  double now = 0;
  float z = 0;
  ASSERT_TRUE(refresh.due(viewAt({0, 0, z}), now));
  int drawn = 0;
  // A boat at 7 m/s on the 2-pixel-a-metre map: 14 pixels a second, under a quarter of a pixel a
  // frame, so a picture every fifth frame.
  for (int frame = 0; frame < 60; ++frame) {
    now += 1.0 / 60;
    z += 7.0f / 60;
    drawn += refresh.due(viewAt({0, 0, z}), now) ? 1 : 0;
  }
  EXPECT_GE(drawn, 10);
  EXPECT_LE(drawn, 14);
  refresh.forget();
  EXPECT_TRUE(refresh.due(viewAt({0, 0, z}), now)) << "a forgotten picture is drawn at once";
}

}  // namespace
}  // namespace rp
