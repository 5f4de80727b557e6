// Which boat the level spawns for the stored choice: only a boat the level has and the player
// owns; anything else falls back to boat 0 and says why in the log.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <ostream>
#include <string>

#include "engine/physics/rigidbody.h"
#include "tests/game/game_level.h"

namespace rp {
namespace {

// Starts a level with a stored boat choice and ownership keys, then checks which boat the manager
// spawned and what the log says about it. The store is filled before the load, because the manager
// makes its choice in the first frame after it. The later tests check that the manager takes its
// parts from the spawned boat, and that a level unable to spawn one still starts. The what text of
// a case is both its printed form and the source of its test name, so it must be unique.
struct SpawnCase {
  const char* what;
  int selectcar;
  // Ownership keys, "car" followed by the boat's index, written to the store as they stand.
  std::map<std::string, int> owned;
  const char* spawned;
  const char* logged;  // "" when nothing should be logged
};

// GoogleTest finds this by argument type and uses it in its messages; without it a case would be
// printed as raw bytes.
void PrintTo(const SpawnCase& c, std::ostream* os) { *os << c.what; }

class SpawnChoice : public ::testing::TestWithParam<SpawnCase> {};

TEST_P(SpawnChoice, SpawnsOnlyAnOwnedBoatOfThisLevel) {
  const SpawnCase& c = GetParam();
  testing::GameLevel level;
  level.rt().store().setInt("selectcar", c.selectcar);
  for (auto& [key, value] : c.owned) level.rt().store().setInt(key, value);
  ASSERT_TRUE(level.load("free_river"));
  level.frames(1);
  GameManager* gm = level.manager();
  ASSERT_NE(gm, nullptr);
  ASSERT_NE(gm->CurrentPlayerVehicle, nullptr);
  EXPECT_EQ(gm->CurrentPlayerVehicle->name(), c.spawned) << c.what;
  // The fallback boat comes in place of the chosen one, not in addition to it.
  EXPECT_EQ(level.rt().findObjectsWithTag("player").size(), 1u) << c.what;
  if (*c.logged) {
    EXPECT_TRUE(level.logMentions(c.logged)) << c.what;
  } else {
    EXPECT_FALSE(level.logMentions("spawning boat 0")) << c.what;
  }
}

// Boats 0 to 2 have templates here. Choice 2 with only car1 owned is a boat of the level, but not
// the player's. Choice 3 falls back even though car3 is owned, because owning a boat does not give
// the level a template for it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpawnChoice,
    ::testing::Values(SpawnCase{"boat 0 needs no key", 0, {}, "Boat0", ""},
                      SpawnCase{"an owned boat", 2, {{"car2", 1}}, "Boat2", ""},
                      SpawnCase{"any non-zero key owns", 1, {{"car1", -3}}, "Boat1", ""},
                      SpawnCase{"browsed but not bought", 2, {{"car1", 1}}, "Boat0", "not owned"},
                      SpawnCase{
                          "past the level's boats", 3, {{"car3", 1}}, "Boat0", "has no template"},
                      SpawnCase{"negative index", -1, {}, "Boat0", "has no template"}),
    [](const ::testing::TestParamInfo<SpawnCase>& info) {
      std::string name = info.param.what;
      // Test names may hold only letters, digits and underscores, so "boat 0 needs no key" becomes
      // boat_0_needs_no_key. The cast is needed because isalnum is undefined for negative char
      // values.
      for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(SpawnPlayerCar, TakesTheSpawnedBoatsPartsAndPoseOfTheSpawnPoint) {
  testing::GameLevel level;
  ASSERT_TRUE(level.load("free_river"));
  GameObject* spawn = level.rt().find("/SpawnPoint");
  // Moved between the load and the first frame; the boat is spawned in that frame and takes the
  // pose the point has then.
  spawn->transform().setPosition({3, 0, -2});
  spawn->transform().setEulerAngles({0, 90, 0});
  level.frames(1);
  GameManager& gm = *level.manager();
  ASSERT_NE(gm.boatScript, nullptr);
  EXPECT_EQ(gm.boatScript, level.playerBoat());
  // Looked up below the spawned boat, so a part of the same name elsewhere in the scene would not
  // pass.
  EXPECT_EQ(gm.Paddle, gm.CurrentPlayerVehicle->find("Paddle"));
  EXPECT_NE(gm.boat, nullptr);
  EXPECT_EQ(gm.frontCamPosition, gm.CurrentPlayerVehicle->find("FrontCam"));
  EXPECT_EQ(gm.BackCamPosition, gm.CurrentPlayerVehicle->find("BackCam"));
  Vec3 p = gm.CurrentPlayerVehicle->transform().position();
  EXPECT_NEAR(p.x, 3, 1e-4);
  EXPECT_NEAR(p.z, -2, 1e-4);
  EXPECT_NEAR(gm.CurrentPlayerVehicle->transform().eulerAngles().y, 90, 1e-3);
}

TEST(SpawnPlayerCar, ALevelWithoutBoatsOrSpawnPointSpawnsNothingAndStillStarts) {
  testing::GameLevel level;
  // Stopped beforehand, so the 1 checked below can only come from the level's start-up.
  level.rt().time().setTimeScale(0);
  ASSERT_TRUE(level.load("bare"));
  level.frames(2);
  GameManager& gm = *level.manager();
  EXPECT_EQ(gm.CurrentPlayerVehicle, nullptr);
  EXPECT_EQ(gm.boatScript, nullptr);
  EXPECT_EQ(level.rt().time().timeScale(), 1);
  EXPECT_TRUE(level.logMentions("no boat spawned"));
  // The countdown still runs to its release with nothing to count on or release.
  level.seconds(4.5f);
  // The countdown takes four seconds, so after 4.5 its routine must have ended by itself.
  EXPECT_EQ(gm.runningRoutines("GameStart"), 0);
}

}  // namespace
}  // namespace rp
