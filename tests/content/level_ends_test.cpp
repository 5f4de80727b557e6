// No boat leaves a shipped level's course: a boat driven hard at either end of its river, along
// the river's length, is stopped by the land there and is still over the level's water when it
// has had time to paddle far past it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/core/runtime.h"
#include "engine/scene_io/scene_files.h"
#include "game/paddling/boat.h"
#include "game/racecontrol/game_manager.h"

namespace rp {
namespace {

struct RiverEnd {
  std::string scene;
  int end = 0;  // -1 where the river starts, +1 where it ends

  friend void PrintTo(const RiverEnd& e, std::ostream* os) {
    *os << e.scene << (e.end < 0 ? " near end" : " far end");
  }
};

std::vector<RiverEnd> everyEnd() {
  std::string error;
  SceneFiles files(RP_CONTENT_DIR, error);
  std::vector<RiverEnd> out;
  for (const std::string& scene : files.buildList())
    for (const char* prefix : {"river_", "race_", "open_"})
      if (scene.rfind(prefix, 0) == 0) {
        out.push_back({scene, -1});
        out.push_back({scene, +1});
      }
  return out;
}

struct WaterRect {
  Vec2 min, max;
  bool holds(Vec3 p) const { return p.x >= min.x && p.x <= max.x && p.z >= min.y && p.z <= max.y; }
};

// The water surface is a 10 m plane scaled to the level's water.
WaterRect waterOf(const Runtime& rt) {
  GameObject* water = rt.find("/Water");
  if (!water) return {};
  Vec3 c = water->transform().position(), s = water->transform().localScale() * 5.0f;
  return {{c.x - s.x, c.z - s.z}, {c.x + s.x, c.z + s.z}};
}

class LevelEnds : public ::testing::TestWithParam<RiverEnd> {};

TEST_P(LevelEnds, BoatDrivenAtTheEndStaysOnTheWater) {
  constexpr float kStartInside = 40;  // metres inside the water's end
  constexpr float kDriveFor = 30;     // seconds: far past the end at a racing pace
  const RiverEnd& e = GetParam();
  Runtime rt(SettingsStore::inMemory());
  rt.log().setEcho(false);
  rt.store().setInt("controls", 0);
  rt.store().setInt("tutorialend", 3);
  std::string error;
  rt.setSceneSource(std::make_unique<SceneFiles>(RP_CONTENT_DIR, error));
  ASSERT_TRUE(rt.loadSceneNow(e.scene));
  for (int i = 0; i < 300; ++i) rt.frame(1.0f / 60);  // past a race's countdown
  auto* gm = rt.findObjectOfType<GameManager>();
  auto* b = rt.findObjectOfType<boat>();
  ASSERT_TRUE(gm && b);
  gm->timer = 1000;
  WaterRect water = waterOf(rt);
  Vec2 size = water.max - water.min;
  bool alongX = size.x > size.y;  // the river runs along the water's longer side
  Vec2 mid = (water.min + water.max) * 0.5f;
  Vec3 start = alongX ? Vec3(e.end < 0 ? water.min.x + kStartInside : water.max.x - kStartInside, 0, mid.y)
                      : Vec3(mid.x, 0, e.end < 0 ? water.min.y + kStartInside : water.max.y - kStartInside);
  float yaw = alongX ? (e.end < 0 ? -90.0f : 90.0f) : (e.end < 0 ? 180.0f : 0.0f);
  b->transform().setPosition(start);
  b->transform().setEulerAngles({0, yaw, 0});
  gm->racebtn();
  for (int i = 0; i < int(kDriveFor * 60); ++i) rt.frame(1.0f / 60);
  Vec3 at = b->transform().position();
  EXPECT_TRUE(water.holds(at)) << "the boat left the water at (" << at.x << ", " << at.z << ")";
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelEnds, ::testing::ValuesIn(everyEnd()),
                         [](const auto& info) {
                           return info.param.scene + (info.param.end < 0 ? "_near" : "_far");
                         });

}  // namespace
}  // namespace rp
