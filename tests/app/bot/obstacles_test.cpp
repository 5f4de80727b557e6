// What the autopilot steers around, and how: the obstacles it sees on a course, the point it
// aims for to pass one, and the boat that backs off when it is pinned.
#include "app/bot/obstacles.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/bot/autopilot.h"
#include "app/bot/report.h"
#include "app/bot/steering.h"
#include "tests/app/bot/bot_course.h"

namespace rp::bot {
namespace {
using rp::testing::BotCourse;

TEST(BotObstacles, SeesLogsAndHazardsButNotTheBoatTheBanksOrTriggers) {
  struct Case {
    const char* scene;
    std::vector<Vec3> seen;
  } cases[] = {
      // Three drifting logs; the banks, the finish and the boat itself are not obstacles.
      {"logs", {{-8, 0, 30}, {1, 0, 90}, {0, 0, 60}}},
      // The hazard volume is; the rings and the finish are triggers to go through.
      {"rings", {{30, 0.5f, 50}}},
  };
  for (const Case& c : cases) {
    BotCourse course(c.scene);
    ObstacleWatch watch;
    watch.look(course.rt(), *course.manager().CurrentPlayerVehicle, 0);
    ASSERT_EQ(watch.obstacles().size(), c.seen.size()) << c.scene;
    for (const Vec3& at : c.seen) {
      bool found = false;
      for (const Obstacle& o : watch.obstacles())
        found = found || glm::length(o.position - at) < 0.5f;
      EXPECT_TRUE(found) << c.scene << " " << at.x << "," << at.z;
    }
  }
}

TEST(BotObstacles, DriftIsMeasuredBetweenLooksAndAveraged) {
  BotCourse course("logs");
  ObstacleWatch watch;
  GameObject& boat = *course.manager().CurrentPlayerVehicle;
  GameObject* log = course.rt().find("/Logs/Across");
  log->transform().setPosition({0, 0, 30});
  watch.look(course.rt(), boat, 0);
  log->transform().setPosition({1, 0, 30});  // 2 units a second
  watch.look(course.rt(), boat, 0.5);
  for (const Obstacle& o : watch.obstacles()) {
    if (glm::length(o.position - Vec3(1, 0, 30)) > 0.1f) continue;
    EXPECT_NEAR(o.velocity.x, 1.0f, 1e-3);  // half way to the 2 a second seen, after half a second
    EXPECT_NEAR(o.velocity.z, 0.0f, 1e-3);
  }
}

Obstacle at(Vec3 position, float radius = 1, Vec3 velocity = Vec3(0), const void* id = nullptr) {
  return {position, velocity, radius, id};
}

// The shortest distance from `point` to the ray from `from` through `to`.
float offRay(Vec3 from, Vec3 to, Vec3 point) {
  const Vec3 dir = glm::normalize(to - from);
  const float along = std::max(0.0f, glm::dot(point - from, dir));
  return glm::length(point - (from + dir * along));
}

TEST(BotObstacles, TheWayIsClearOrTheAimPassesTheNearestObstacleWithRoomToSpare) {
  const Vec3 boat{0, 0, 0}, target{0, 0, 50};
  struct Case {
    const char* what;
    std::vector<Obstacle> obstacles;
    int passes;  // 0: straight for the target; +1: to starboard of the obstacle; -1: to port
    Vec3 around{0};
  } cases[] = {
      {"clear water", {}, 0},
      {"off to the side", {at({6, 0, 20})}, 0},
      {"beyond the lookahead", {at({0, 0, 40})}, 0},
      {"behind the boat", {at({0, 0, -5})}, 0},
      {"scenery, not an obstacle", {at({0, 0, 20}, 20)}, 0},
      {"a little left of the line", {at({-0.5f, 0, 20})}, +1, {-0.5f, 0, 20}},
      {"a little right of the line", {at({0.5f, 0, 20})}, -1, {0.5f, 0, 20}},
      {"close ahead, nearer than the room it needs", {at({0.5f, 0, 2})}, -1, {0.5f, 0, 2}},
      {"the nearest of two", {at({0.5f, 0, 20}), at({-0.5f, 0, 10})}, +1, {-0.5f, 0, 10}},
      {"dead ahead drifting right: behind it",
       {at({0, 0, 20}, 1, {0.01f, 0, 0})},
       -1,
       {0.03f, 0, 20}},
      {"drifting into the way: behind it", {at({-5, 0, 10}, 1, {2.5f, 0, 0})}, -1, {0, 0, 10}},
  };
  for (const Case& c : cases) {
    Avoidance avoid;
    const Vec3 aim = avoid.aim(boat, target, 5, c.obstacles);
    if (c.passes == 0) {
      EXPECT_NEAR(glm::length(aim - target), 0, 1e-3) << c.what;
      continue;
    }
    // Ahead, on the expected side, and clear of the obstacle where it will be.
    EXPECT_GT(aim.z, 0) << c.what;
    EXPECT_GT((aim.x - c.around.x) * float(c.passes), 0) << c.what << ": " << aim.x;
    const float room = avoid.clearance(c.obstacles.back());
    if (glm::length(c.around - boat) > room) {
      EXPECT_GE(offRay(boat, aim, c.around), room - 1e-3) << c.what;
    } else {  // too near already: straight out, not any nearer
      EXPECT_LE(glm::dot(aim - boat, c.around - boat), 1e-3) << c.what;
    }
  }
}

TEST(BotObstacles, AHazardIsGivenMoreRoomThanALog) {
  Avoidance avoid;
  Obstacle log = at({0, 0, 20}, 2);
  Obstacle hazard = log;
  hazard.deadly = true;
  EXPECT_GT(avoid.clearance(hazard), avoid.clearance(log) + 1);
  // A hazard just off the line is still steered round, where a log as near is not.
  Obstacle sideHazard = at({5.5f, 0, 20}, 2);
  sideHazard.deadly = true;
  EXPECT_EQ(Avoidance().aim({0, 0, 0}, {0, 0, 50}, 5, {at({5.5f, 0, 20}, 2)}), Vec3(0, 0, 50));
  EXPECT_LT(Avoidance().aim({0, 0, 0}, {0, 0, 50}, 5, {sideHazard}).x, 0);
}

TEST(BotObstacles, KeepsToTheSideItChoseWhileTheSameObstaclesRocksAcrossTheLine) {
  Avoidance avoid;
  int log = 0;
  const Vec3 target{0, 0, 50};
  const float first = avoid.aim({0, 0, 0}, target, 5, {at({0.3f, 0, 20}, 1, Vec3(0), &log)}).x;
  EXPECT_LT(first, 0);
  for (float x : {-0.3f, 0.2f, -0.4f})
    EXPECT_LT(avoid.aim({0, 0, 1}, target, 5, {at({x, 0, 20}, 1, Vec3(0), &log)}).x, 0) << x;
  // Another obstacle is weighed afresh.
  int other = 0;
  EXPECT_GT(avoid.aim({0, 0, 1}, target, 5, {at({-0.4f, 0, 20}, 1, Vec3(0), &other)}).x, 0);
}

TEST(BotObstacles, APinnedBoatIsOneBarelyMovingAndBarelyTurningForAWhile) {
  struct Case {
    float speed, turnRate;
    bool stuck;
  } cases[] = {{0.2f, 5, true}, {0.2f, 60, false}, {3, 0, false}};
  for (const Case& c : cases) {
    StuckWatch watch;
    bool stuck = false;
    for (int i = 0; i < 100; ++i) stuck = watch.stuck(c.speed, c.turnRate, 1.0f / 60);  // 1.67 s
    EXPECT_EQ(stuck, c.stuck) << c.speed << " " << c.turnRate;
  }
  StuckWatch watch;
  for (int i = 0; i < 80; ++i) watch.stuck(0.1f, 0, 1.0f / 60);
  EXPECT_FALSE(watch.stuck(2, 0, 1.0f / 60));  // moving again starts the count afresh
  EXPECT_FALSE(watch.stuck(0.1f, 0, 1.0f / 60));
}

TEST(BotObstacles, APinnedBoatBacksOffThroughTheDirectionSwitchAndGoesRound) {
  for (Scheme scheme : {Scheme::Manual, Scheme::Automatic}) {
    BotCourse course("pinned");  // a rock straight ahead that only a collision reveals
    course.rt().store().setInt("controls", scheme == Scheme::Manual ? 1 : 0);
    course.rt().store().setInt("tutorialend", 3);
    ASSERT_TRUE(course.rt().loadSceneNow("pinned"));
    std::ostringstream trace;
    BotRun run = playLevel(course.rt(), scheme, 60, 1.0f / 60, &trace);
    EXPECT_EQ(run.result, Result::Won) << describe(run);
    EXPECT_NE(trace.str().find("(backing off)"), std::string::npos) << trace.str();
    GameManager* gm = course.rt().findObjectOfType<GameManager>();
    EXPECT_TRUE(gm->forward) << schemeName(scheme);
    EXPECT_EQ(gm->counterfarrev % 2, 0);
  }
}

}  // namespace
}  // namespace rp::bot
