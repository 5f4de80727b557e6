// Splash anchors pinned to their markers.
#include "game/course/cubeposition.h"

#include "tests/game/course/course_test_support.h"

namespace rp {
namespace {

// Checks that a splash object is moved each frame to its marker's world position while keeping its
// own rotation. The pairs are set on the script before the first frame, and one pair lacks its
// marker.
class SplashPins : public testing::CourseTest {};

TEST_F(SplashPins, AnchorsTakeTheMarkersPositionsAndKeepTheirRotation) {
  GameObject& boat = object("Boat", {0, 0, 5});
  GameObject& leftMarker = object("LeftMarker", {-1, -0.2f, 0}, &boat);  // world position
  GameObject& left = object("LeftSplash");
  GameObject& right = object("RightSplash", {7, 7, 7});
  left.transform().setEulerAngles({0, 30, 0});
  auto& pins = object("Pins").addComponent<cubeposition>();
  pins.leftsplash = &left;
  pins.leftsplashcube = &leftMarker;
  pins.rightsplash = &right;  // its marker is missing: that pair is skipped
  frames(1);
  testing::expectNear(left.transform().position(), {-1, -0.2f, 0});
  testing::expectSameRotation(left.transform().rotation(), quatFromEulerDegrees({0, 30, 0}));
  testing::expectNear(right.transform().position(), {7, 7, 7});
  // The boat moves by (2, 0, 4) and carries its child marker along, from (-1, -0.2, 0) to (1,
  // -0.2, 4). The splash has to follow on the next frame.
  boat.transform().setPosition({2, 0, 9});
  frames(1);
  testing::expectNear(left.transform().position(), {1, -0.2f, 4});
}

}  // namespace
}  // namespace rp
