// Drifting logs: reaching, lapping and pausing, and the roll.
#include "game/course/wood_moving.h"

#include "game/course/woodrotate.h"
#include "tests/game/course/course_test_support.h"

namespace rp {
namespace {

// Runs logs over small waypoint groups and checks their position, heading, speed and the index of
// the waypoint they head for. That index, currentPathObject, moves on when a waypoint is reached
// and returns to 0 after the last one, when the log is also put back at the start. The rolling
// tests at the end use a separate component that turns its object without a path.
constexpr float kLogDt = 1.0f / 60;

class DriftingLog : public testing::CourseTest {
 protected:
  // The log refers to the path by pointer, so the group has to live as long as the log does. Tests
  // that change other fields do so on the returned component before they run the first frame.
  wood_moving& log(GameObject& path, Vec3 at = Vec3(0)) {
    GameObject& o = object("Log", at);
    auto& w = o.addComponent<wood_moving>();
    w.PathGroup = &path;
    return w;
  }
};

TEST_F(DriftingLog, StartingOnItsFirstWaypointHeadsForTheSecondInTheFirstFrame) {
  GameObject& path = pathGroup({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}});
  wood_moving& w = log(path);
  frames(1);
  EXPECT_EQ(w.currentPathObject, 1);
  // It eases up from rest: the first frame's speed is a fraction of the drift speed.
  EXPECT_NEAR(w.currentSpeed, kLogDt * 6 / 15, 1e-6);
  // The step uses the speed already eased in this frame: about 0.0067 units a second for 1/60
  // second, or 0.00011 units along z.
  testing::expectNear(w.transform().position(), {0, 0, w.currentSpeed * kLogDt}, 1e-6f);
}

TEST_F(DriftingLog, AfterTheLastWaypointItIsPutBackOnTheFirstAndDriftsOn) {
  GameObject& path = pathGroup({{0, 2, 0}, {0, 0, 10}, {10, 0, 10}});
  // Half a unit short of waypoint 2 at (10, 0, 10), which is near enough to count as reached.
  wood_moving& w = log(path, {10, 0, 9.5f});
  w.currentPathObject = 2;
  frames(1);
  EXPECT_EQ(w.currentPathObject, 0);
  testing::expectNear(w.transform().position(), {0, 2, 0});  // all three coordinates
  // The log now sits on waypoint 0, so the next frame counts that as reached and heads for 1.
  frames(1);
  EXPECT_EQ(w.currentPathObject, 1);
}

TEST_F(DriftingLog, DriftsAtItsOwnHeightAndLapsThePath) {
  GameObject& path = pathGroup({{0, 5, 0}, {0, 5, 4}, {4, 5, 4}});
  wood_moving& w = log(path, {0, 0, 0});
  w.carSpeed = 4;
  w.SensorLength = 150;  // up to speed at once
  int laps = 0;
  for (int i = 0; i < 600; ++i) {
    const int before = w.currentPathObject;
    frames(1);
    // A step from index 2 to 0 is the return after the last waypoint. The count goes up before the
    // height check below, because in this same frame the log is lifted to the waypoint's height of
    // 5.
    if (before == 2 && w.currentPathObject == 0) ++laps;
    if (laps == 0) {
      EXPECT_EQ(w.transform().position().y, 0.0f);
    }
  }
  // 600 frames are 10 seconds, up to some 40 units at speed 4, while the path is 8 units long, so
  // two laps leave room to spare.
  EXPECT_GE(laps, 2);
}

TEST_F(DriftingLog, StandsStillWhileGameTimeIsFrozen) {
  GameObject& path = pathGroup({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}});
  wood_moving& w = log(path, {3, 0, 0});
  // The log has to be under way before time stops, or standing still would prove nothing.
  frames(30);
  const Vec3 position = w.transform().position();
  const Quat rotation = w.transform().rotation();
  const float speed = w.currentSpeed;
  rt.time().setTimeScale(0);
  frames(30);
  EXPECT_EQ(w.transform().position(), position);
  EXPECT_EQ(w.transform().rotation(), rotation);
  EXPECT_EQ(w.currentSpeed, speed);
}

TEST_F(DriftingLog, ASingleWaypointIsReachedAndKeptWithTheHeadingItHad) {
  GameObject& path = pathGroup({{3, 0, 3}});
  wood_moving& w = log(path);
  w.carSpeed = 5;
  frames(240);
  testing::expectNear(w.transform().position(), {3, 0, 3});
  EXPECT_EQ(w.currentPathObject, 0);
  const Quat heading = w.transform().rotation();
  frames(60);
  testing::expectNear(w.transform().position(), {3, 0, 3});
  EXPECT_EQ(w.transform().rotation(), heading);  // no turn toward a goal it sits on
}

TEST_F(DriftingLog, TurnsAboutTheVerticalTowardItsWaypoint) {
  GameObject& path = pathGroup({{0, 0, 0}, {50, 8, 0}});
  wood_moving& w = log(path);
  w.transform().setEulerAngles({20, 0, 0});
  w.damping = 60;  // a whole turn in one frame
  frames(5);
  // The waypoint lies along +x, a yaw of 90 degrees. The starting pitch of 20 is gone and the
  // waypoint's height of 8 adds none.
  testing::expectSameRotation(w.transform().rotation(), quatFromEulerDegrees({0, 90, 0}));
}

TEST_F(DriftingLog, HidesItsLightAndCarriesOnWithoutOne) {
  GameObject& path = pathGroup({{0, 0, 0}, {0, 0, 10}});
  wood_moving& lit = log(path, {5, 0, 0});
  GameObject& light = object("Light");
  lit.BreakLight = &light;
  wood_moving& unlit = log(path, {-5, 0, 0});
  frames(10);
  EXPECT_FALSE(light.activeSelf());
  EXPECT_GT(unlit.currentSpeed, 0);
}

TEST_F(DriftingLog, WithoutAPathItStaysWhereItIs) {
  GameObject& empty = object("EmptyPath");
  // There are two ways to have no path: a group that was never set, and a group without waypoints.
  wood_moving& none = object("Log").addComponent<wood_moving>();
  wood_moving& bare = log(empty, {1, 0, 1});
  frames(30);
  testing::expectNear(none.transform().position(), {0, 0, 0});
  testing::expectNear(bare.transform().position(), {1, 0, 1});
}

TEST_F(DriftingLog, AnIndexOffThePathSetsOutFromTheFirstWaypoint) {
  GameObject& path = pathGroup({{0, 0, 10}, {10, 0, 10}});
  wood_moving& w = log(path);
  w.currentPathObject = 7;
  frames(1);
  EXPECT_EQ(w.currentPathObject, 0);
  EXPECT_GT(w.transform().position().z, 0);
}

class RollingLog : public testing::CourseTest {};

TEST_F(RollingLog, RollsTenDegreesASecondAboutItsOwnLength) {
  GameObject& o = object("Log");
  o.transform().setEulerAngles({0, 90, 0});
  o.addComponent<woodrotate>();
  frames(60);
  // The roll is the right-hand factor, so it turns about the x axis of the already yawed log; on
  // the left it would turn about the world's x axis.
  testing::expectSameRotation(o.transform().rotation(),
                              quatFromEulerDegrees({0, 90, 0}) * quatFromEulerDegrees({10, 0, 0}));
}

TEST_F(RollingLog, DoesNotRollWhileGameTimeIsFrozen) {
  GameObject& o = object("Log");
  o.addComponent<woodrotate>();
  rt.time().setTimeScale(0);
  frames(30);
  EXPECT_EQ(o.transform().rotation(), Quat(1, 0, 0, 0));
}

}  // namespace
}  // namespace rp
