// What every shipped level promises the menu, the garage and the other levels: its mode and
// progress value follow from its name, it offers every boat of the garage in the garage's order,
// and a race starts with its first ring shown and its opponents waiting.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/replay/ghost_loader.h"
#include "engine/core/runtime.h"
#include "engine/scene_io/scene_files.h"
#include "game/frontend/menu.h"
#include "game/racecontrol/game_manager.h"

namespace rp {
namespace {

struct LevelName {
  std::string scene;
  int mode = 0;   // 1 river crossing, 2 checkpoint race, 3 open water
  int number = 0; // place within its mode, from 1
};

void PrintTo(const LevelName& level, std::ostream* os) { *os << level.scene; }

std::vector<LevelName> shippedLevels() {
  std::string error;
  SceneFiles files(RP_CONTENT_DIR, error);
  std::vector<LevelName> out;
  const std::pair<const char*, int> prefixes[] = {{"river_", 1}, {"race_", 2}, {"open_", 3}};
  for (const std::string& scene : files.buildList()) {
    for (auto [prefix, mode] : prefixes) {
      if (scene.rfind(prefix, 0) == 0) out.push_back({scene, mode, std::stoi(scene.substr(std::strlen(prefix)))});
    }
  }
  return out;
}

std::unique_ptr<Runtime> loaded(const std::string& scene) {
  auto rt = std::make_unique<Runtime>();
  rt->log().setEcho(false);
  std::string error;
  rt->setSceneSource(std::make_unique<SceneFiles>(RP_CONTENT_DIR, error));
  EXPECT_TRUE(rt->loadSceneNow(scene)) << scene;
  rt->frame(1.0f / 60);
  return rt;
}

TEST(ShippedLevels, FiveOfEachModeInBuildOrder) {
  std::vector<LevelName> levels = shippedLevels();
  ASSERT_EQ(levels.size(), 15u);
  for (size_t i = 0; i < levels.size(); ++i) {
    EXPECT_EQ(levels[i].mode, int(i / 5) + 1) << levels[i].scene;
    EXPECT_EQ(levels[i].number, int(i % 5) + 1) << levels[i].scene;
  }
}

class ShippedLevel : public ::testing::TestWithParam<LevelName> {};

// Completing level k stores k + 2, the least value for which the menu opens button k + 1; the
// fifth level's 7 is what opens the next mode.
TEST_P(ShippedLevel, ModeAndProgressFollowFromItsPlace) {
  const LevelName& level = GetParam();
  auto rt = loaded(level.scene);
  auto* gm = rt->findObjectOfType<GameManager>();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->modlevel, level.mode);
  EXPECT_EQ(gm->UnlockNextLevels, level.number + 2);
  EXPECT_EQ(gm->racemode, level.mode != 1);
  EXPECT_EQ(gm->rivercrossmode, level.mode == 1);
}

TEST_P(ShippedLevel, OffersEveryGarageBoatInTheGaragesOrder) {
  auto menuRt = loaded("menu");
  auto* garage = menuRt->findObjectOfType<menu>();
  ASSERT_NE(garage, nullptr);
  auto rt = loaded(GetParam().scene);
  auto* gm = rt->findObjectOfType<GameManager>();
  ASSERT_NE(gm, nullptr);
  ASSERT_EQ(gm->PlayerCars.size(), garage->ships.size());
  EXPECT_GE(garage->ShipUnlockingPoints.size(), garage->ships.size());
  EXPECT_GE(garage->boatMaterial.size(), garage->ships.size());
  for (size_t i = 0; i < gm->PlayerCars.size(); ++i)
    EXPECT_EQ(gm->PlayerCars[i].path, "templates/boat_" + std::to_string(i) + ".json");
}

class ShippedRace : public ::testing::TestWithParam<LevelName> {};

TEST_P(ShippedRace, StartsOnItsFirstRingWithItsOpponentsWaiting) {
  const LevelName& level = GetParam();
  auto rt = loaded(level.scene);
  auto* gm = rt->findObjectOfType<GameManager>();
  ASSERT_NE(gm, nullptr);
  ASSERT_FALSE(gm->Rings.empty());
  EXPECT_EQ(gm->Rings.size(), gm->AiRings.size());
  for (size_t i = 0; i < gm->Rings.size(); ++i) {
    EXPECT_EQ(gm->Rings[i]->activeSelf(), i == 0) << gm->Rings[i]->path();
    EXPECT_EQ(gm->AiRings[i]->activeSelf(), i == 0) << gm->AiRings[i]->path();
  }
  EXPECT_GE(gm->AIships.size(), level.mode == 3 ? 4u : 3u);
  for (GameObject* ship : gm->AIships) {
    ASSERT_NE(ship, nullptr);
    Component* driver = ship->getComponent("WaterAITraffic");
    ASSERT_NE(driver, nullptr);
    EXPECT_FALSE(driver->enabled()) << ship->path();
  }
}

std::vector<LevelName> shippedRaces() {
  std::vector<LevelName> races;
  for (const LevelName& level : shippedLevels())
    if (level.mode != 1) races.push_back(level);
  return races;
}

INSTANTIATE_TEST_SUITE_P(Content, ShippedLevel, ::testing::ValuesIn(shippedLevels()),
                         [](const auto& info) { return info.param.scene; });
INSTANTIATE_TEST_SUITE_P(Content, ShippedRace, ::testing::ValuesIn(shippedRaces()),
                         [](const auto& info) { return info.param.scene; });

// Templates that no scene uses rot unseen; the boats are also spawned on their own, as the race
// start-up does.
TEST(ShippedTemplates, EachIsUsedAndTheBoatsSpawnOnTheirOwn) {
  namespace fs = std::filesystem;
  // The ghost of a kept run is brought into the level by the game itself.
  std::string everything = std::string("\"") + kGhostTemplate + "\"";
  for (const char* folder : {"scenes", "templates"}) {
    for (auto& entry : fs::directory_iterator(fs::path(RP_CONTENT_DIR) / folder)) {
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      everything += text.str();
    }
  }
  for (auto& entry : fs::directory_iterator(fs::path(RP_CONTENT_DIR) / "templates")) {
    const std::string path = "templates/" + entry.path().filename().string();
    EXPECT_NE(everything.find("\"" + path + "\""), std::string::npos) << path << " is used nowhere";
    if (path.rfind("templates/boat_", 0) != 0) continue;
    Runtime rt;
    rt.log().setEcho(false);
    std::string error;
    SceneFiles files(RP_CONTENT_DIR, error);
    EXPECT_NE(files.buildTemplate(rt, path, error), nullptr) << path << ": " << error;
  }
}

}  // namespace
}  // namespace rp
