// How a level ends: the score and coins, the rate prompt, progress, the control-scheme prompt,
// skip, and completion and failure shutting each other out.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/ui/text.h"
#include "game/racecontrol/store_keys.h"
#include "tests/game/game_level.h"

namespace rp {
namespace {

class Outcome : public ::testing::Test {
 protected:
  void start(const std::string& scene = "open_water") {
    ASSERT_TRUE(level.load(scene));
    level.frames(1);
    gm = level.manager();
    ASSERT_NE(gm, nullptr);
  }
  SettingsStore& store() { return level.rt().store(); }
  bool modeInfoRaised() {
    return gm->modeInfoPanel->getComponent<Animator>()->GetBool("modinfBool");
  }

  testing::GameLevel level;
  GameManager* gm = nullptr;
};

// 60 s on the clock, 23.7 s left at the finish: 2 x 23 + 200 coins. The time taken is the time
// the boat paddled (2 s here), whatever the clock was set to.
TEST_F(Outcome, CompletionScoresTheSecondsLeftAndPaysOnceForTwoReports) {
  store().setInt(keys::TotalScore, 100);
  start();
  level.seconds(2);
  gm->timer = 23.7f;
  gm->LevelComplete();
  gm->LevelComplete();
  EXPECT_EQ(gm->CurrentScore, 246);
  EXPECT_EQ(gm->CurrentScoretxt->text, "246");
  EXPECT_EQ(gm->txttimecomplete->text.rfind("0:02.", 0), 0u) << gm->txttimecomplete->text;
  EXPECT_EQ(store().getInt(keys::TotalScore), 346);
  EXPECT_TRUE(gm->LevelCompletePanel->activeSelf());
  EXPECT_FALSE(gm->minimapRoot->activeSelf());
  EXPECT_FLOAT_EQ(level.rt().time().timeScale(), 0);
  EXPECT_EQ(store().getInt(keys::RateUsCounter), 1);
}

TEST_F(Outcome, ATutorialRunEarnsNothingButCountsAndProgresses) {
  start();
  gm->booltuttext = true;
  level.seconds(10);
  gm->timer = 950.2f;  // a lesson's long clock
  gm->LevelComplete();
  EXPECT_EQ(store().getInt(keys::TotalScore), 0);
  EXPECT_EQ(gm->CurrentScore, 0);
  EXPECT_EQ(gm->txttimecomplete->text.rfind("0:10.", 0), 0u) << gm->txttimecomplete->text;
  EXPECT_EQ(store().getInt(keys::RateUsCounter), 1);
  EXPECT_EQ(store().getInt(keys::Mode3Unlock), 5);
}

// Before the release, during a race's countdown, only the clock can say how long it took; an
// extension can leave more on it than the level's budget, and the time taken stays at 0.
TEST_F(Outcome, BeforeTheReleaseTheTimeTakenComesFromTheClockAndIsNeverNegative) {
  const struct {
    float left;
    const char* shown;
  } cases[] = {{100, "0:00.00"}, {80.5f, "0:10.00"}};  // of a 90 s budget
  for (const auto& c : cases) {
    start("race");
    gm->timer = c.left;
    gm->LevelComplete();
    EXPECT_EQ(gm->txttimecomplete->text, c.shown) << c.left;
  }
}

TEST_F(Outcome, TheRatePromptComesOnTheThirdAndEverySecondCompletionAfter) {
  for (int completion = 1; completion <= 7; ++completion) {
    start();
    gm->LevelComplete();
    const bool prompt = completion == 3 || completion == 5 || completion == 7;
    EXPECT_EQ(gm->RateUsPanel->activeSelf(), prompt) << completion;
  }
  EXPECT_EQ(store().getInt(keys::RateUsCounter), 1);
  store().setInt(keys::RateUs, 1);
  store().setInt(keys::RateUsCounter, 2);
  start();
  gm->LevelComplete();
  EXPECT_FALSE(gm->RateUsPanel->activeSelf());
  EXPECT_EQ(store().getInt(keys::RateUsCounter), 2);
}

TEST_F(Outcome, ProgressNeverDecreases) {
  struct Case {
    int stored, unlock, after;
  };
  for (Case c : {Case{3, 5, 5}, Case{5, 5, 5}, Case{7, 5, 7}, Case{0, 2, 2}}) {
    for (bool skip : {false, true}) {
      testing::GameLevel fresh;
      fresh.rt().store().setInt(keys::Mode3Unlock, c.stored);
      ASSERT_TRUE(fresh.load("open_water"));
      fresh.frames(1);
      fresh.manager()->UnlockNextLevels = c.unlock;
      skip ? fresh.manager()->Skip_Click() : fresh.manager()->LevelComplete();
      EXPECT_EQ(fresh.rt().store().getInt(keys::Mode3Unlock), c.after) << c.stored << skip;
    }
  }
}

TEST_F(Outcome, ALevelOfNoModeScoresButWritesNoProgress) {
  start("no_mode");
  gm->UnlockNextLevels = 4;
  gm->LevelComplete();
  EXPECT_GT(store().getInt(keys::TotalScore), 0);
  for (auto key : {keys::Mode1Unlock, keys::Mode2Unlock, keys::Mode3Unlock})
    EXPECT_EQ(store().getInt(key), 0) << key;
}

TEST_F(Outcome, SkipRaisesProgressWithoutCoinsAndLoadsTheNextScene) {
  store().setInt(keys::Mode2Unlock, 3);
  start("river_07");
  gm->UnlockNextLevels = 4;
  gm->Skip_Click();
  EXPECT_EQ(store().getInt(keys::Mode2Unlock), 4);
  level.frames(1);
  EXPECT_EQ(level.rt().activeScene().buildIndex(), 8);
  EXPECT_EQ(store().getInt(keys::TotalScore), 0);
}

TEST_F(Outcome, SkipOnTheLastLevelOfTheBuildGoesBackToTheMenu) {
  start("open_water");
  gm->Skip_Click();
  level.frames(1);
  EXPECT_EQ(level.rt().activeScene().name(), "menu");
  EXPECT_EQ(store().getInt(keys::Mode3Unlock), 5);
}

TEST_F(Outcome, FailureShowsItsPanelOnceAndStopsTheGame) {
  start();
  gm->LevelFailed();
  EXPECT_TRUE(gm->LevelFailedPanel->activeSelf());
  EXPECT_FALSE(gm->minimapRoot->activeSelf());
  EXPECT_FLOAT_EQ(level.rt().time().timeScale(), 0);
  EXPECT_FALSE(gm->LevelFailedAd);
}

// A lost race must not pay, and a won race must not turn into a loss.
TEST_F(Outcome, CompletionAndFailureShutEachOtherOut) {
  start();
  gm->LevelFailed();
  gm->LevelComplete();
  EXPECT_FALSE(gm->LevelCompletePanel->activeSelf());
  EXPECT_EQ(store().getInt(keys::TotalScore), 0);
  EXPECT_EQ(store().getInt(keys::Mode3Unlock), 0);

  start();
  gm->LevelComplete();
  gm->LevelFailed();
  EXPECT_FALSE(gm->LevelFailedPanel->activeSelf());
  EXPECT_TRUE(gm->LevelCompletePanel->activeSelf());
}

TEST_F(Outcome, TheControlSchemePromptFollowsTheSchemeInUse) {
  struct Case {
    bool complete;
    int controls;
    bool raised;
  };
  for (Case c :
       {Case{true, 0, true}, Case{true, 1, false}, Case{false, 1, true}, Case{false, 0, false}}) {
    store().setInt(keys::Controls, c.controls);
    start();
    gm->lvl1Tut = gm->lvl2tut = true;
    c.complete ? gm->LevelComplete() : gm->LevelFailed();
    EXPECT_EQ(modeInfoRaised(), c.raised) << c.complete << c.controls;
  }
}

TEST_F(Outcome, ADelayedCompletionWaitsFourSecondsOfGameTime) {
  start();
  gm->startlevelcomplete();
  level.seconds(3.9f);
  EXPECT_FALSE(gm->LevelCompletePanel->activeSelf());
  level.seconds(0.2f);
  EXPECT_TRUE(gm->LevelCompletePanel->activeSelf());
}

}  // namespace
}  // namespace rp
