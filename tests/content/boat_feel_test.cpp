// How the shipped boats handle on the first checkpoint race's still water, after the countdown:
// a short steer turns the bow by a useful amount and the turn stops soon after the release,
// alternate strokes keep a straight course, and a boat that runs into a bank slides along it
// for the price of one hit.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene_io/scene_files.h"
#include "game/paddling/boat.h"
#include "game/racecontrol/game_manager.h"

namespace rp {
namespace {

constexpr float kDt = 1.0f / 60;
constexpr float kCountdown = 4.2f;

class Race {
 public:
  Race(int boatIndex, int controls) {
    rt_.log().setEcho(false);
    std::string error;
    rt_.setSceneSource(std::make_unique<SceneFiles>(RP_CONTENT_DIR, error));
    SettingsStore& s = rt_.store();
    s.setInt("controls", controls);
    s.setInt("tutorialend", 3);
    s.setInt("gearslider", 3);
    s.setInt("selectcar", boatIndex);
    for (int i = 1; i <= 3; ++i) s.setInt("car" + std::to_string(i), 1);
    EXPECT_TRUE(rt_.loadSceneNow("race_01"));
    seconds(kCountdown);
  }
  void seconds(float s) {
    for (int i = 0, n = int(s / kDt + 0.5f); i < n; ++i) rt_.frame(kDt);
  }
  GameManager& gm() { return *rt_.findObjectOfType<GameManager>(); }
  boat& player() { return *rt_.findObjectOfType<boat>(); }
  Transform& hull() { return player().transform(); }
  // The bow's heading in degrees, right of the start heading positive, in (-180, 180].
  float heading() {
    float y = std::fmod(hull().eulerAngles().y, 360.0f);
    return y > 180 ? y - 360 : y;
  }
  void tapKey(Key k, float hold) {
    Input::of(rt_).pressKey(k);
    seconds(hold);
    Input::of(rt_).releaseKey(k);
  }

 private:
  Runtime rt_{SettingsStore::inMemory()};
};

struct Hold {
  const char* name;
  int controls;
  float seconds;
  float least, most;  // degrees turned in all, release and run-out included
};

constexpr Hold kHolds[] = {
    {"steering arrow, 0.4 s", 0, 0.4f, 30, 45},
    {"paddle held 0.4 s (0.2 s of it the push)", 1, 0.4f, 18, 30},
    {"paddle held 0.6 s", 1, 0.6f, 30, 48},
};

class BoatFeel : public ::testing::TestWithParam<int> {};

TEST_P(BoatFeel, AShortHoldTurnsSomeDegreesAndTheTurnStopsSoonAfterTheRelease) {
  for (const Hold& hold : kHolds) {
    SCOPED_TRACE(hold.name);
    Race race(GetParam(), hold.controls);
    if (hold.controls == 0) {
      race.gm().RightbuttonDown();
      race.seconds(hold.seconds);
      race.gm().RightbuttonUp();
    } else {
      race.tapKey(Key::Left, hold.seconds);  // the left paddle turns the bow right
    }
    const float atRelease = race.heading();
    race.seconds(0.3f);
    const float soonAfter = race.heading();
    race.seconds(1.5f);
    const float settled = race.heading();
    EXPECT_GE(settled, hold.least);
    EXPECT_LE(settled, hold.most);
    // Within 0.3 s of the release nearly all of the run-out is done.
    EXPECT_LT(settled - soonAfter, 0.15f * (settled - atRelease) + 0.5f);
  }
}

TEST_P(BoatFeel, AlternateStrokesKeepAStraightCourse) {
  Race race(GetParam(), 1);
  for (int i = 0; i < 20; ++i) {
    race.tapKey(i % 2 ? Key::Left : Key::Right, 0.15f);
    race.seconds(0.35f);
  }
  EXPECT_NEAR(race.heading(), 0, 0.5f);
  EXPECT_NEAR(race.hull().position().x, 0, 0.2f);
  EXPECT_GT(race.hull().position().z, 50);
}

TEST_P(BoatFeel, RunningIntoABankCostsOneHitAndTheBoatSlidesOn) {
  for (float angle : {20.0f, 50.0f, 70.0f}) {
    SCOPED_TRACE(angle);
    Race race(GetParam(), 0);
    race.hull().setPosition({-5, 0, 30});  // the west bank's water edge is near x = -11
    race.hull().setEulerAngles({0, -angle, 0});
    race.gm().racebtn();
    race.seconds(8);
    EXPECT_EQ(race.player().counthits, 4);
    EXPECT_GT(race.hull().position().z, 55);
    EXPECT_GT(race.player().rbodyvalue, 3);
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedBoats, BoatFeel, ::testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return "boat_" + std::to_string(info.param); });

}  // namespace
}  // namespace rp
