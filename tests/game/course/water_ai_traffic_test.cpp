// Opponent boats: the path and its wrap, braking for boats ahead, the stop after a touch by the
// player, brake zones and the roll guard.
#include "game/course/water_ai_traffic.h"

#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "tests/game/course/course_test_support.h"

namespace rp {
namespace {

// Exercises an opponent boat's driving: following and wrapping its path, braking for boats ahead,
// stopping after the player's touch, slowing in brake zones and righting its roll. Sensors and one
// brake zone are tried with real colliders over running frames, while touches and the overlapping
// zones are passed straight to the handlers as hand-made contacts. The checks read the script's
// public state, and the frame length below turns frame counts into seconds.
constexpr float kDt = 1.0f / 60;

class Opponent : public testing::CourseTest {
 protected:
  // Gravity is off because there is no water here to carry the boat. The path is set before the
  // first frame, and a null one gives a boat without a path.
  WaterAITraffic& opponent(GameObject* path, Vec3 at = Vec3(0)) {
    GameObject& o = object("Opponent", at);
    o.setTag("aiboat");
    o.addComponent<Rigidbody>().useGravity = false;
    o.addComponent<BoxCollider>().size = Vec3(1.2f, 0.6f, 3.5f);
    auto& ai = o.addComponent<WaterAITraffic>();
    ai.PathGroup = path;
    return ai;
  }
  // An obstacle for the sensors; `body` chooses between a boat-like object with a rigid body and a
  // plain collider such as a rock.
  GameObject& solid(const char* name, const char* tag, Vec3 at, bool body) {
    GameObject& o = object(name, at);
    o.setTag(tag);
    if (body) o.addComponent<Rigidbody>().useGravity = false;
    o.addComponent<BoxCollider>().size = Vec3(2, 2, 1);
    return o;
  }
  static Contact touchBy(GameObject& other) {
    Contact c;
    c.other = &other;
    c.otherBody = &other;
    c.otherTag = other.tag();
    return c;
  }
  static Contact zone(GameObject& volume) {
    Contact c;
    c.other = &volume;
    c.otherTag = "BrakePoint";
    return c;
  }
};

TEST_F(Opponent, WithASingleWaypointItReachesItIsPlacedOnItAndStays) {
  GameObject& path = pathGroup({{0, 0, 0.5f}});
  WaterAITraffic& ai = opponent(&path, {0, 0, 0});
  ai.carSpeed = 3;
  frames(120);
  // After the only waypoint the index wraps back to 0, so the boat is put on the same point again
  // and again.
  EXPECT_EQ(ai.currentPathObject, 0);
  testing::expectNear(ai.transform().position(), {0, 0, 0.5f}, 1e-3f);
}

TEST_F(Opponent, PastTheLastWaypointItIsPlacedOnTheFirstInTheSameFrame) {
  GameObject& path = pathGroup({{0, 1, 0}, {0, 0, 10}, {10, 0, 10}});
  WaterAITraffic& ai = opponent(&path, {10, 0, 9.5f});
  // The boat starts half a unit short of the last waypoint and steers for it, so a single frame is
  // enough to reach it and wrap.
  ai.currentPathObject = 2;
  frames(1);
  EXPECT_EQ(ai.currentPathObject, 0);
  testing::expectNear(ai.transform().position(), {0, 1, 0});
  frames(1);
  // Having been placed on the first waypoint, the boat has reached it and moves on to the next.
  EXPECT_EQ(ai.currentPathObject, 1);
}

TEST_F(Opponent, ASceneIndexFurtherOnIsTheFirstWaypointSteeredFor) {
  GameObject& path = pathGroup({{0, 0, 10}, {10, 0, 0}});
  WaterAITraffic& ai = opponent(&path);
  ai.currentPathObject = 1;
  ai.carSpeed = 2;
  frames(60);
  EXPECT_EQ(ai.currentPathObject, 1);
  // The first waypoint lies along z and the second along x, so movement in x with none in z shows
  // which one is steered for.
  EXPECT_GT(ai.transform().position().x, 0.01f);
  EXPECT_NEAR(ai.transform().position().z, 0, 1e-4);
}

TEST_F(Opponent, WithoutAPathItStandsStillButTheRestStillRuns) {
  WaterAITraffic& ai = opponent(nullptr, {1, 0, 1});
  // A roll of 60 is past the guard's limit; seeing it righted shows that the frame's other work
  // goes on without a path.
  ai.transform().setEulerAngles({0, 0, 60});
  frames(30);
  testing::expectNear(ai.transform().position(), {1, 0, 1});
  EXPECT_NEAR(ai.transform().eulerAngles().z, 0, 1e-3);
}

// Without brakes it eases toward the cruise speed at a fifteenth of the braking rate.
TEST_F(Opponent, ItBrakesForThePlayerAheadWithTheLightOnAndPicksUpAfter) {
  GameObject& path = pathGroup({{0, 0, 200}});
  WaterAITraffic& ai = opponent(&path);
  GameObject& light = object("BrakeLight", {0, 0, 0}, &ai.gameObject());
  light.setActive(false);
  ai.BreakLight = &light;
  ai.currentSpeed = 0.3f;
  GameObject& player = solid("Player", "player", {0, 0.5f, 5}, true);
  frames(1);
  EXPECT_TRUE(ai.ApplyBrakes);
  EXPECT_TRUE(light.activeSelf());
  // One braked frame takes off 6/60 of the speed: 0.3 becomes 0.27.
  EXPECT_NEAR(ai.currentSpeed, 0.3f * (1 - kDt * 6), 1e-5);
  player.transform().setPosition({30, 0, 5});
  // Gives the sensors time to lose the player before the speed is measured.
  frames(2);
  const float before = ai.currentSpeed;
  frames(1);
  EXPECT_FALSE(ai.ApplyBrakes);
  EXPECT_FALSE(light.activeSelf());
  // The braking rate of 6/60 divided by 15 closes 1/150 of the gap to the cruise speed of 0.3 in
  // one frame.
  EXPECT_NEAR(ai.currentSpeed, before + (0.3f - before) * kDt * 6 / 15, 1e-5);
}

TEST_F(Opponent, ItBrakesForAnotherOpponentAheadButNeverForItsOwnHull) {
  GameObject& path = pathGroup({{0, 0, 200}});
  WaterAITraffic& ai = opponent(&path);
  frames(1);
  // The boat carries the same tag as the rivals it brakes for, so a sensor that took its own hull
  // for one would brake here.
  EXPECT_FALSE(ai.ApplyBrakes);
  solid("Rival", "aiboat", {0, 1, 4}, true);
  frames(1);
  EXPECT_TRUE(ai.ApplyBrakes);
}

TEST_F(Opponent, ARockInFrontHidesThePlayerBeyondIt) {
  GameObject& path = pathGroup({{0, 0, 200}});
  WaterAITraffic& ai = opponent(&path);
  ai.LeftAndRightSensorAngle = 0;  // all three rays in line, so the rock shields every one
  solid("Rock", "Untagged", {0, 0.5f, 2}, false).getComponent<BoxCollider>()->size = Vec3(6, 4, 1);
  solid("Player", "player", {0, 0.5f, 5}, true);
  frames(3);
  EXPECT_FALSE(ai.ApplyBrakes);
}

// Touched from t to t + 2 s: the first check six seconds after the touch ended lets it go.
TEST_F(Opponent, ATouchByThePlayerStopsItUntilSixSecondsAfterTheTouchEnds) {
  GameObject& path = pathGroup({{0, 0, 200}});
  WaterAITraffic& ai = opponent(&path);
  GameObject& player = object("Player");
  player.setTag("player");
  frames(1);
  ai.onCollisionEnter(touchBy(player));
  EXPECT_TRUE(ai.stop && ai.Colliding && ai.ApplyBrakes);
  frames(120);
  ai.onCollisionExit(touchBy(player));
  EXPECT_FALSE(ai.Colliding);
  // The touch ended at 2 s, so the check falls at 8 s. These 354 frames stop just before it, and
  // the 12 below pass it.
  frames(354);  // t + 7.9 s
  EXPECT_TRUE(ai.stop);
  EXPECT_TRUE(ai.ApplyBrakes);
  frames(12);  // t + 8.1 s
  EXPECT_FALSE(ai.stop);
  EXPECT_FALSE(ai.ApplyBrakes);
}

TEST_F(Opponent, StillInTouchAtTheCheckItLooksAgainSixSecondsLater) {
  GameObject& path = pathGroup({{0, 0, 200}});
  WaterAITraffic& ai = opponent(&path);
  GameObject& player = object("Player");
  player.setTag("player");
  frames(1);
  ai.onCollisionEnter(touchBy(player));
  ai.onCollisionExit(touchBy(player));
  frames(60);
  ai.onCollisionEnter(touchBy(player));
  ai.onCollisionExit(touchBy(player));  // a check is already booked: no second one
  ai.onCollisionEnter(touchBy(player));
  // The first check was booked at 0 s and falls at 6 s; this runs to 7 s. As the boat is still
  // touching then, the next check falls at 12 s.
  frames(360);  // the first check finds the boat still touching
  EXPECT_TRUE(ai.stop);
  EXPECT_TRUE(ai.isInvoking("StartMoving"));
  ai.onCollisionExit(touchBy(player));
  // Runs to 13 s, past the second check, which finds the touch over.
  frames(360);
  EXPECT_FALSE(ai.stop);
}

TEST_F(Opponent, TouchesByAnythingButThePlayerChangeNothing) {
  GameObject& path = pathGroup({{0, 0, 200}});
  WaterAITraffic& ai = opponent(&path);
  GameObject& rival = object("Rival");
  rival.setTag("aiboat");
  frames(1);
  ai.onCollisionEnter(touchBy(rival));
  ai.onCollisionExit(touchBy(rival));
  EXPECT_FALSE(ai.stop || ai.Colliding);
  EXPECT_FALSE(ai.isInvoking("StartMoving"));
}

// Zone B must not halve 4 a second time to 1. Leaving A restores the full speed even though B
// still holds the boat, and B's next stay contact halves it again.
TEST_F(Opponent, OverlappingBrakeZonesHalveTheCruiseSpeedOnce) {
  GameObject& path = pathGroup({{0, 0, 200}});
  WaterAITraffic& ai = opponent(&path);
  ai.carSpeed = 4;
  frames(1);
  GameObject& a = object("ZoneA");
  GameObject& b = object("ZoneB");
  ai.onTriggerEnter(zone(a));
  ai.onTriggerStay(zone(a));
  ai.onTriggerEnter(zone(b));
  ai.onTriggerStay(zone(b));
  EXPECT_FLOAT_EQ(ai.carSpeed, 2);
  ai.onTriggerExit(zone(a));
  EXPECT_FLOAT_EQ(ai.carSpeed, 4);
  ai.onTriggerStay(zone(b));
  EXPECT_FLOAT_EQ(ai.carSpeed, 2);
  ai.onTriggerExit(zone(b));
  EXPECT_FLOAT_EQ(ai.carSpeed, 4);
}

TEST_F(Opponent, ARealBrakeZoneSlowsTheBoatAsItDrivesThrough) {
  GameObject& path = pathGroup({{0, 0, 200}});
  WaterAITraffic& ai = opponent(&path);
  ai.carSpeed = 3;
  ai.currentSpeed = 3;
  // The zone spans z from 1 to 3, and the 3.5 long hull reaches 1.75 from the start, so they
  // overlap at once. The stern clears the zone when the boat's centre passes 4.75.
  GameObject& volume = object("Zone", {0, 0, 2});
  volume.setTag("BrakePoint");
  auto& box = volume.addComponent<BoxCollider>();
  box.size = Vec3(8, 4, 2);
  box.isTrigger = true;
  frames(30);
  EXPECT_FLOAT_EQ(ai.carSpeed, 1.5f);
  frames(120);
  EXPECT_FLOAT_EQ(ai.carSpeed, 3);
}

TEST_F(Opponent, TheRollGuardZeroesRollsBeyondFiftyDegreesOnly) {
  struct Case {
    float roll;
    float after;
  };
  // Rolls are compared as angles from 0 to 360, so 350, a lean of ten degrees the other way, is
  // zeroed as well. Exactly 50 is kept.
  for (Case c : {Case{51, 0}, Case{50, 50}, Case{350, 0}, Case{20, 20}}) {
    WaterAITraffic& ai = opponent(nullptr);
    ai.transform().setEulerAngles({10, 30, c.roll});
    // Called directly with no frame run, so nothing else turns the boat before the angles are
    // read; the heading of 30 must survive.
    ai.AiCheckAngle();
    const Vec3 e = ai.transform().eulerAngles();
    EXPECT_NEAR(e.z, c.after, 1e-3) << c.roll;
    EXPECT_NEAR(e.y, 30, 1e-3) << c.roll;
  }
}

}  // namespace
}  // namespace rp
