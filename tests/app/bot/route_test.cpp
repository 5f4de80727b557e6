// The autopilot's route: rings in the race controller's order, the current's points in river
// crossings only, and a finish point inside the finish volume on the near side.
#include "app/bot/route.h"

#include <gtest/gtest.h>

#include "engine/physics/primitive_colliders.h"
#include "tests/app/bot/bot_course.h"

namespace rp::bot {
namespace {
using rp::testing::BotCourse;

struct Expected {
  PointKind kind;
  const char* name;
  Vec3 position;
};

void expectRoute(const Route& route, const std::vector<Expected>& expected) {
  ASSERT_EQ(route.points.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(route.points[i].kind, expected[i].kind);
    EXPECT_EQ(route.points[i].name, expected[i].name);
    EXPECT_NEAR(route.points[i].position.x, expected[i].position.x, 1e-3);
    EXPECT_NEAR(route.points[i].position.z, expected[i].position.z, 1e-3);
  }
}

TEST(BotRoute, RingsComeInTheRaceControllersOrderThenTheFinishBehindTheLast) {
  BotCourse course("rings");
  Route route = extractRoute(course.rt(), Vec3(0));
  // The scene holds the rings as Third, First, Second; the finish is 40 wide and 3 deep, so the
  // aim stays level with the last ring, in the middle of the line's depth.
  expectRoute(route, {{PointKind::Ring, "/Rings/First", {8, 1, 22}},
                      {PointKind::Ring, "/Rings/Second", {14, 1, 44}},
                      {PointKind::Ring, "/Rings/Third", {-6, 1, 66}},
                      {PointKind::Finish, "/Finish", {-6, 0.5, 90}}});
  EXPECT_EQ(route.points[2].ring, 2);
}

TEST(BotRoute, ACrossingFollowsTheCurrentInTheOrderItCarriesTheBoat) {
  BotCourse course("crossing");
  // The finish is turned a quarter round and stretched threefold: 3 across, 30 along the z axis.
  expectRoute(extractRoute(course.rt(), Vec3(0)),
              {{PointKind::Current, "/Current/Near", {4, 0, 14}},
               {PointKind::Current, "/Current/Middle", {14, 0, 26}},
               {PointKind::Current, "/Current/Last", {24, 0, 36}},
               {PointKind::Finish, "/Finish", {40, 0.5, 36}}});
}

TEST(BotRoute, OpenWaterIgnoresTheCurrentAndHeadsForTheFinish) {
  BotCourse course("open");
  expectRoute(extractRoute(course.rt(), Vec3(0)), {{PointKind::Finish, "/Finish", {6, 0.5, 40}}});
}

TEST(BotRoute, AimsInsideABoxByTheMarginOrAtItsMiddleWhereItIsThinner) {
  Runtime rt(SettingsStore::inMemory());
  GameObject& gate = rt.createObject("Gate");
  gate.addComponent<BoxCollider>().size = Vec3(10, 4, 2);
  gate.transform().setPosition({100, 0, 50});
  struct Case {
    Vec3 from;
    Vec3 aim;
  } cases[] = {
      {{200, 0, 50}, {103, 0, 50}},  // from the side: 2 inside the end of the 10-wide box
      {{100, 0, 0}, {100, 0, 50}},   // from ahead: the box is 2 deep, so its middle
      {{90, 0, 80}, {97, 0, 50}},    // from a corner
      {{101, 0, 50}, {101, 0, 50}},  // already inside
  };
  for (const Case& c : cases) {
    Vec3 aim = pointInsideBox(gate, c.from, 2);
    EXPECT_NEAR(glm::length(aim - c.aim), 0, 1e-3) << c.from.x << "," << c.from.z;
  }
}

TEST(BotRoute, RingsPassWhenCountedCurrentPointsWhenReachedOrOvertakenTheFinishNever) {
  Route route;
  route.points = {{PointKind::Ring, {0, 0, 20}, "ring", 0},
                  {PointKind::Current, {0, 0, 40}, "point"},
                  {PointKind::Finish, {0, 0, 60}, "finish"}};
  RouteProgress progress(route, Vec3(0));
  EXPECT_EQ(progress.next({0, 0, 20}, 0)->name, "ring");  // on the ring, but not counted yet
  EXPECT_EQ(progress.next({0, 0, 25}, 1)->name, "point");
  EXPECT_EQ(progress.next({10, 0, 39}, 1)->name, "point");   // beside it, short of it
  EXPECT_EQ(progress.next({10, 0, 41}, 1)->name, "finish");  // past it, if wide
  EXPECT_EQ(progress.next({0, 0, 90}, 1)->name, "finish");

  RouteProgress near(route, Vec3(0));
  EXPECT_EQ(near.next({3, 0, 38}, 1)->name, "finish");  // within reach of the point
}

}  // namespace
}  // namespace rp::bot
