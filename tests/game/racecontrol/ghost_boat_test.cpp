// The ghost of a kept run: it goes where its samples say, sets off when the player's boat gets
// under way, and touches nothing on the course.
#include "game/racecontrol/ghost_boat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "game/course/race_finish.h"
#include "tests/game/game_level.h"

namespace rp {
namespace {

constexpr float kInterval = 0.1f;

// The heading difference the short way round, so -180 and 180 are the same heading.
float headingGap(float a, float b) { return std::abs(std::remainder(a - b, 360.0f)); }

// Ten units a second up the z axis, one sample every tenth of a second.
std::vector<GhostSample> straightRun(int samples) {
  std::vector<GhostSample> path;
  for (int i = 0; i < samples; ++i) path.push_back({Vec3(0, 0, float(i)), 0});
  return path;
}

TEST(GhostPath, BlendsBetweenItsSamplesAndTurnsTheShortWay) {
  const std::vector<GhostSample> path = {
      {Vec3(0, 0, 0), 0}, {Vec3(1, 0, 2), 90}, {Vec3(1, 0, 4), 170}, {Vec3(3, 0, 4), -170}};
  struct Case {
    double seconds;
    Vec3 position;
    float heading;
  } cases[] = {
      {-1, Vec3(0, 0, 0), 0},  // before the start: at the first sample
      {0, Vec3(0, 0, 0), 0},      {0.05, Vec3(0.5f, 0, 1), 45},  // half way to the second
      {0.1, Vec3(1, 0, 2), 90},   {0.175, Vec3(1, 0, 3.5f), 150},
      {0.25, Vec3(2, 0, 4), 180},  // 170 to -170 turns 20 degrees through south, not 340
      {0.3, Vec3(3, 0, 4), -170}, {60, Vec3(3, 0, 4), -170},  // after the end: at the last
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    const GhostSample at = ghostSampleAt(path, kInterval, c.seconds);
    EXPECT_NEAR(glm::length(at.position - c.position), 0, 1e-4f);
    EXPECT_NEAR(headingGap(at.heading, c.heading), 0, 1e-3f);
  }
}

TEST(GhostPath, HeadingIsTheBowsDirectionWhateverTheRoll) {
  for (float heading : {0.0f, 45.0f, 135.0f, -90.0f, 179.0f}) {
    SCOPED_TRACE(heading);
    EXPECT_NEAR(headingGap(headingDegrees(headingRotation(heading)), heading), 0, 1e-3f);
    const Quat rolled = headingRotation(heading) * glm::angleAxis(0.3f, Vec3(0, 0, 1));
    EXPECT_NEAR(headingGap(headingDegrees(rolled), heading), 0, 1e-3f);
  }
}

class Ghost : public ::testing::Test {
 protected:
  GhostBoat& addGhost(std::vector<GhostSample> path) {
    GhostBoat& ghost = level.rt().createObject("Ghost").addComponent<GhostBoat>();
    ghost.follow(std::move(path), kInterval);
    return ghost;
  }
  float ghostZ(GhostBoat& ghost) { return ghost.transform().position().z; }

  testing::GameLevel level;
};

// The race's countdown holds the player for four seconds; the ghost waits with it and then
// keeps its recorded pace from the release on.
TEST_F(Ghost, InARaceSetsOffWithTheRelease) {
  ASSERT_TRUE(level.load("race"));
  GhostBoat& ghost = addGhost(straightRun(100));
  level.seconds(3.9f);
  EXPECT_EQ(ghostZ(ghost), 0);
  EXPECT_EQ(ghost.elapsed, 0);
  level.seconds(0.2f);
  GameManager* gm = level.manager();
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(ghostUnderWay(*gm)) << "the countdown should be over";
  const float sinceRelease = ghost.elapsed;
  EXPECT_GT(sinceRelease, 0);
  EXPECT_LT(sinceRelease, 0.2f);
  level.seconds(0.5f);
  EXPECT_NEAR(ghostZ(ghost), (sinceRelease + 0.5f) * 10, 1e-3f);
}

TEST_F(Ghost, InALevelWithoutCountdownSetsOffAtOnce) {
  ASSERT_TRUE(level.load("open_water"));
  GhostBoat& ghost = addGhost(straightRun(100));
  level.frames(1);
  EXPECT_EQ(ghost.elapsed, 0);
  level.seconds(0.5f);
  EXPECT_NEAR(ghostZ(ghost), 5, 1e-3f);
}

TEST_F(Ghost, APauseHoldsIt) {
  ASSERT_TRUE(level.load("open_water"));
  GhostBoat& ghost = addGhost(straightRun(100));
  level.seconds(0.5f);
  const float before = ghostZ(ghost);
  level.rt().time().setTimeScale(0);
  level.seconds(1);
  EXPECT_EQ(ghostZ(ghost), before);
}

// The shipped ghost drives through a floating crate and across a race finish: the crate is not
// pushed and the finish counts nobody, so the ghost takes no place in the race.
TEST(ShippedGhost, PushesNothingAndCrossesNoLine) {
  Runtime rt(SettingsStore::inMemory());
  std::string error;
  auto files = std::make_unique<SceneFiles>(RP_CONTENT_DIR, error);
  ASSERT_TRUE(error.empty() && files->addOverlay(RP_TEST_FIXTURES "/ghost", error)) << error;
  rt.setSceneSource(std::move(files));
  ASSERT_TRUE(rt.loadSceneNow("ghost_lane"));
  GameObject* ghost = rt.instantiate("templates/ghost_boat.json", Vec3(0), Quat(1, 0, 0, 0));
  ASSERT_NE(ghost, nullptr);
  ghost->getComponent<GhostBoat>()->follow(straightRun(20), kInterval);
  auto* crate = rt.find("/Crate")->getComponent<Rigidbody>();
  auto* finish = rt.find("/Finish")->getComponent<finishscript>();
  for (int frame = 0; frame < 180; ++frame) rt.frame(1.0f / 60);
  EXPECT_NEAR(ghost->transform().position().z, 19, 1e-4f) << "the ghost should have gone through";
  EXPECT_EQ(crate->transform().position(), Vec3(0, 0, 5));
  EXPECT_EQ(crate->velocity, Vec3(0));
  EXPECT_TRUE(finish->Aishipslist.empty());
}

}  // namespace
}  // namespace rp
