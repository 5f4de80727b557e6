// The minimap turns with the boat: whatever lies ahead of the boat is drawn above the map's
// centre and whatever lies to its right is drawn to the right, at the map's scale.
#include "engine/render/minimap_overlay.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"

namespace rp {
namespace {

struct Case {
  const char* what;
  float boatYaw;    // degrees, 0 faces +z
  Vec3 offset;      // from the boat, world metres
  Vec2 expected;    // on a 200 px map centred at (100, 100) showing 50 m either way
  bool within;
};

TEST(MinimapOverlay, DrawsTheWorldTurnedToTheBoatsHeading) {
  const Case cases[] = {
      {"ahead, facing +z", 0, {0, 0, 25}, {100, 150}, true},
      {"right, facing +z", 0, {25, 0, 0}, {150, 100}, true},
      {"ahead, facing +x", 90, {25, 0, 0}, {100, 150}, true},
      {"left, facing +x", 90, {0, 0, 25}, {50, 100}, true},
      {"behind, facing -z", 180, {0, 0, 25}, {100, 50}, true},
      {"far ahead", 0, {0, 0, 75}, {100, 250}, false},
  };
  for (const Case& c : cases) {
    Runtime rt;
    GameObject& boat = rt.createObject("Boat");
    boat.transform().setPosition({10, 0, -20});
    boat.transform().setEulerAngles({0, c.boatYaw, 0});
    auto& map = rt.createObject("Minimap").addComponent<MinimapOverlay>();
    map.viewRadius = 50;
    map.headingEase = 1000;  // settle on the heading in one frame
    map.SetTarget(&boat);
    rt.frame(1.0f / 60);
    bool within = false;
    Vec2 p = map.mapPoint(boat.transform().position() + c.offset, {0, 0, 200}, within);
    EXPECT_NEAR(p.x, c.expected.x, 0.01f) << c.what;
    EXPECT_NEAR(p.y, c.expected.y, 0.01f) << c.what;
    EXPECT_EQ(within, c.within) << c.what;
  }
}

TEST(MinimapOverlay, FollowsThePlayersBoatWhenGivenNothingToFollow) {
  Runtime rt;
  auto& map = rt.createObject("Minimap").addComponent<MinimapOverlay>();
  GameObject& boat = rt.createObject("Boat");
  boat.setTag("player");
  boat.transform().setPosition({30, 0, 40});
  rt.frame(1.0f / 60);
  EXPECT_EQ(map.target, nullptr);
  EXPECT_EQ(map.followed(), &boat);
  EXPECT_EQ(map.centre(), Vec3(30, 0, 40));
}

}  // namespace
}  // namespace rp
