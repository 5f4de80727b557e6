// Path-facing objects: taking the next point, and the two ways of turning.
#include "game/course/look_at_target.h"

#include "tests/game/course/course_test_support.h"

namespace rp {
namespace {

// Checks how an object picks the path point it faces and how it turns toward it. A test builds a
// path group, attaches the script through facer and runs frames; the script's counter and Target
// show the choice of point, and the rotation shows the turn.
class PathFacing : public testing::CourseTest {
 protected:
  LookAtTarget& facer(GameObject& path, Vec3 at = Vec3(0)) {
    auto& l = object("Facer", at).addComponent<LookAtTarget>();
    l.PathGroup = &path;
    return l;
  }
};

TEST_F(PathFacing, AdvancesOnePointPerFrameAndNeverPastTheLast) {
  GameObject& path = pathGroup({{0, 0, 0}, {0, 0, 0.5f}, {0, 0, 0.8f}});
  LookAtTarget& l = facer(path);
  // The three points are all within reach of the object at the origin, yet each frame takes one
  // step: 0 to 1, then 1 to 2, where the counter stays.
  for (int expected : {1, 2, 2, 2}) {
    frames(1);
    EXPECT_EQ(l.counter, expected);
    EXPECT_EQ(l.Target, l.path[size_t(expected)]);
  }
}

TEST_F(PathFacing, ACounterOnTheLastPointFacesItForGood) {
  GameObject& path = pathGroup({{0, 0, 0}, {0, 0, 0.5f}, {5, 0, 0}});
  for (int set : {2, 9}) {  // one set past the end is held to the last point
    LookAtTarget& l = facer(path);
    l.counter = set;
    frames(3);
    EXPECT_EQ(l.counter, 2);
    EXPECT_EQ(l.Target, l.path[2]);
  }
}

TEST_F(PathFacing, APointFarBelowIsNotReached) {
  GameObject& path = pathGroup({{0, 0, 0}, {0, 0, 20}});
  // The first point lies straight below, five units down, so height has to count in the distance
  // for the counter to stay at 0.
  LookAtTarget& l = facer(path, {0, 5, 0});
  frames(3);
  EXPECT_EQ(l.counter, 0);
}

TEST_F(PathFacing, TheGradualTurnIsAboutTheVerticalAndLevelsTheObject) {
  GameObject& path = pathGroup({{10, 8, 0}});
  LookAtTarget& l = facer(path);
  l.transform().setEulerAngles({30, 0, 0});
  frames(1);
  const Quat after = l.transform().rotation();
  // The point's height of 8 is ignored, so the goal is a level heading of 90 degrees. One frame
  // covers 6/60, a tenth of the way there.
  testing::expectSameRotation(after, glm::slerp(quatFromEulerDegrees({30, 0, 0}),
                                                quatFromEulerDegrees({0, 90, 0}), 6.0f / 60));
  // Each frame leaves nine tenths of the turn, so after 120 more practically nothing remains.
  frames(120);
  testing::expectSameRotation(l.transform().rotation(), quatFromEulerDegrees({0, 90, 0}));
}

TEST_F(PathFacing, WithoutSmoothingItSnapsToFaceThePointInAllThreeAxes) {
  GameObject& path = pathGroup({{3, 4, 0}});
  LookAtTarget& l = facer(path);
  l.smooth = false;
  frames(1);
  // The direction to (3, 4, 0) has length 5, which gives (0.6, 0.8, 0).
  testing::expectNear(l.transform().forward(), {0.6f, 0.8f, 0});
}

// A point straight above has no horizontal direction to turn to, and an empty group has no point
// at all; both must leave the 40 degree heading alone.
TEST_F(PathFacing, IsNeverTurnedWithoutPointsOrTowardAPointStraightAbove) {
  GameObject& empty = object("Empty");
  LookAtTarget& none = facer(empty);
  none.transform().setEulerAngles({0, 40, 0});
  GameObject& above = pathGroup({{0, 9, 0}});
  LookAtTarget& up = facer(above);
  up.transform().setEulerAngles({0, 40, 0});
  frames(10);
  EXPECT_EQ(none.Target, nullptr);
  testing::expectSameRotation(none.transform().rotation(), quatFromEulerDegrees({0, 40, 0}));
  testing::expectSameRotation(up.transform().rotation(), quatFromEulerDegrees({0, 40, 0}));
}

}  // namespace
}  // namespace rp
