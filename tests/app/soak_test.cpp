// The soak: a level played until its outcomes repeat, with its counts checked for growth.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/soak_run.h"
#include "engine/core/runtime.h"
#include "tests/support/recorder.h"

namespace rp {
namespace {
using test::Recorder;

// Ends the attempt twice a second, as a level outcome does, and on request leaves something
// behind at every start: a surviving object with a call booked far ahead.
class ScriptedDriver : public SoakDriver {
 public:
  explicit ScriptedDriver(bool leaks) : leaks_(leaks) {}
  void levelStarted(Runtime& rt) override {
    frames_ = 0;
    if (!leaks_) return;
    GameObject& keeper = rt.createObject("Keeper");
    rt.dontDestroyOnLoad(keeper);
    keeper.addComponent<Recorder>().invoke("Bump", 1e6f);
  }
  void beforeFrame(Runtime& rt) override {
    if (++frames_ == 30) rt.time().setTimeScale(0);
  }

 private:
  bool leaks_;
  int frames_ = 0;
};

// Plays each attempt itself, as an autopilot does, to its outcome half a second in.
class WholeAttemptDriver : public SoakDriver {
 public:
  bool playsWholeAttempts() const override { return true; }
  void playAttempt(Runtime& rt, double seconds, float dt) override {
    for (int i = 0; i < 30 && i * dt < seconds; ++i) rt.frame(dt);
    rt.time().setTimeScale(0);
  }
};

std::unique_ptr<bench::HeadlessLevel> fixtureLevel() {
  bench::LevelSetup setup;
  setup.contentDir = RP_TEST_FIXTURES "/content";
  setup.scene = "fixture_level";
  std::string error;
  auto level = bench::HeadlessLevel::open(setup, error);
  EXPECT_TRUE(level) << error;
  return level;
}

SoakOptions minutes(double m) {
  SoakOptions o;
  o.hours = m / 60;
  o.sampleSeconds = 1;
  return o;
}

TEST(Soak, ALevelThatRestartsCleanlyPasses) {
  auto level = fixtureLevel();
  ScriptedDriver driver(false);
  SoakSummary s = soakLevel(*level, driver, minutes(1));
  EXPECT_TRUE(s.ok) << s.breach;
  EXPECT_GE(s.figures["outcomes"].get<int>(), 100);
  EXPECT_EQ(s.figures["errors"], 0);
}

TEST(Soak, ADriverThatPlaysWholeAttemptsIsLookedInOnAfterEach) {
  auto level = fixtureLevel();
  WholeAttemptDriver driver;
  SoakSummary s = soakLevel(*level, driver, minutes(1));
  EXPECT_TRUE(s.ok) << s.breach;
  EXPECT_NEAR(s.figures["outcomes"].get<int>(), 3600 / 31, 2);
}

TEST(Soak, CallsLeftBehindByEveryAttemptAreABreach) {
  auto level = fixtureLevel();
  ScriptedDriver driver(true);
  SoakSummary s = soakLevel(*level, driver, minutes(1));
  EXPECT_FALSE(s.ok);
  EXPECT_NE(s.breach.find("the fewest pending delayed calls at a level start grew"), std::string::npos) << s.breach;
}

TEST(Soak, TheCommandPlaysEachLevelAndRejectsAnUnknownDriver) {
  const std::string exe = RP_RIVERPADDLE_EXE;
  EXPECT_EQ(std::system((exe + " soak race_01 race_01 --hours 0.06 >/dev/null 2>&1").c_str()), 0);
  EXPECT_EQ(WEXITSTATUS(std::system((exe + " soak race_01 --driver nobody 2>/dev/null").c_str())), 2);
  // An unknown level is a wrong argument, found before any level is played.
  EXPECT_EQ(WEXITSTATUS(std::system((exe + " soak no_such_level --hours 0.001 >/dev/null 2>&1").c_str())), 2);
}

}  // namespace
}  // namespace rp
