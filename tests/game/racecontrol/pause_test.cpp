// Pause and resume, the pause counter, restart and scene changes, the app going to the
// background and coming back, and the switch-off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/platform/analytics.h"
#include "engine/ui/text.h"
#include "game/racecontrol/store_keys.h"
#include "tests/game/game_level.h"

namespace rp {
namespace {

// Loads a level, calls the manager's handlers directly, and checks the panels, the time scale and
// the stored values they leave behind. start() runs one frame after the load so that the manager's
// start-up is over before a test touches it, and keeps the manager in gm. That pointer belongs to
// the loaded scene, so a test that changes scene has to ask the level for the manager again. The
// settings store outlives scene loads: keys set before start() are there for the level's start-up,
// and values carry over from one load to the next.
class PauseAndLeave : public ::testing::Test {
 protected:
  void start(const std::string& scene = "open_water") {
    ASSERT_TRUE(level.load(scene));
    level.frames(1);
    gm = level.manager();
    ASSERT_NE(gm, nullptr);
  }
  SettingsStore& store() { return level.rt().store(); }
  float timeScale() { return level.rt().time().timeScale(); }
  // Looks the label up anew on each call, so it also reads the right one after a restart has
  // rebuilt the scene.
  std::string countdown() {
    return level.rt().find("/HudCanvas/startingtext")->getComponent<Text>()->text;
  }

  testing::GameLevel level;
  GameManager* gm = nullptr;
};

TEST_F(PauseAndLeave, PauseStopsTheClockBehindThePanelAndResumeCarriesOn) {
  start();
  level.seconds(1);
  gm->Pause();
  // Taken after Pause(), so the three stopped seconds below are measured from the exact moment of
  // the stop.
  const float clock = gm->timer;
  const std::string shown = gm->TimeShow->text;
  EXPECT_TRUE(gm->PausePanel->activeSelf());
  EXPECT_FALSE(gm->minimapRoot->activeSelf());
  EXPECT_FLOAT_EQ(timeScale(), 0);
  level.seconds(3);
  EXPECT_FLOAT_EQ(gm->timer, clock);
  gm->Resume();
  // No frame has run since Resume(), so the display must still be the one from the pause.
  EXPECT_EQ(gm->TimeShow->text, shown);
  EXPECT_FALSE(gm->PausePanel->activeSelf());
  EXPECT_TRUE(gm->minimapRoot->activeSelf());
  EXPECT_FLOAT_EQ(timeScale(), 1);
  level.seconds(1);
  EXPECT_LT(gm->timer, clock);
  const auto& sent = Analytics::of(level.rt()).sent();
  ASSERT_FALSE(sent.empty());
  // The pause event is still the last one after the resume and a further second of play, so
  // neither of those sent anything.
  EXPECT_EQ(sent.back().name, "LevelPauseScreen");
  EXPECT_TRUE(sent.back().params.empty());
}

TEST_F(PauseAndLeave, ThePauseCounterAlternatesWithOffersAndCountsWithout) {
  struct Case {
    int offers;
    std::vector<int> counter;
  };
  for (const Case& c : {Case{1, {1, 0, 1, 0, 1}}, Case{0, {1, 2, 3, 4, 5}}}) {
    // The store is shared by both cases, so the counter has to go back to 0 before the second one.
    store().setInt(keys::GamePauseCounter, 0);
    store().setInt(keys::PlayerAdsChecker, c.offers);
    start();
    for (int expected : c.counter) {
      gm->Pause();
      gm->Resume();
      EXPECT_EQ(store().getInt(keys::GamePauseCounter), expected) << "offers " << c.offers;
    }
  }
}

// Away during the countdown and back: the countdown goes on where it stood.
TEST_F(PauseAndLeave, LeavingTheAppDuringTheCountdownHoldsItAndTheReturnContinuesIt) {
  start("race");
  level.seconds(1.5f);
  EXPECT_EQ(countdown(), "2");
  level.rt().setFocus(false);
  EXPECT_FLOAT_EQ(timeScale(), 0);
  level.seconds(5);
  EXPECT_EQ(countdown(), "2");
  level.rt().setFocus(true);
  EXPECT_FLOAT_EQ(timeScale(), 1);
  // 1.5 s in, the label reads 2; another 0.6 s makes 2.1 s and it reads 1. Had the five seconds
  // away counted, the countdown would have run out.
  level.seconds(0.6f);
  EXPECT_EQ(countdown(), "1");
}

// A race stopped behind a panel stays stopped on the app's return instead of running unseen.
TEST_F(PauseAndLeave, ARaceStoppedBeforeTheAppLeftStaysStoppedOnItsReturn) {
  start();
  gm->Pause();
  level.rt().setFocus(false);
  level.rt().setFocus(true);
  EXPECT_FLOAT_EQ(timeScale(), 0);
  EXPECT_TRUE(gm->PausePanel->activeSelf());
  // The second half stops the game through a failure, so the rule is seen to hold for more than
  // the pause panel.
  gm->Resume();
  gm->LevelFailed();
  level.rt().setFocus(false);
  level.rt().setFocus(true);
  EXPECT_FLOAT_EQ(timeScale(), 0);
}

TEST_F(PauseAndLeave, RestartFromTheFailurePanelGivesAFreshLevelAndKeepsTheCoins) {
  store().setInt(keys::TotalScore, 700);
  store().setInt(keys::Mode2Unlock, 4);
  start("race");
  level.seconds(5);
  // Differs from the 5 hits of a fresh boat, so the check after the restart can tell a new boat
  // from the old one.
  level.playerBoat()->counthits = 1;
  gm->LevelFailed();
  ASSERT_FLOAT_EQ(timeScale(), 0);
  const int index = level.rt().activeScene().buildIndex();
  gm->restart();
  // The time scale is back at once, before the scene has been reloaded.
  EXPECT_FLOAT_EQ(timeScale(), 1);
  // The load happens at the end of the first frame; the second runs the new manager's start-up.
  level.frames(2);
  EXPECT_EQ(level.rt().activeScene().buildIndex(), index);
  GameManager* fresh = level.manager();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, gm);
  EXPECT_FALSE(fresh->LevelFailedPanel->activeSelf());
  EXPECT_EQ(countdown(), "3");
  EXPECT_EQ(level.playerBoat()->counthits, 5);
  EXPECT_EQ(store().getInt(keys::TotalScore), 700);
  EXPECT_EQ(store().getInt(keys::Mode2Unlock), 4);
}

TEST_F(PauseAndLeave, LeavingForTheMenuKeepsTheGameStoppedUntilTheMenuStarts) {
  start();
  gm->LevelComplete();
  gm->loadScene("menu");
  // Unlike restart(), loadScene() leaves the time scale at 0 while the load is pending.
  EXPECT_FLOAT_EQ(timeScale(), 0);
  EXPECT_TRUE(level.rt().loadPending());
  level.frames(1);
  EXPECT_EQ(level.rt().activeScene().buildIndex(), 1);
}

TEST_F(PauseAndLeave, ClosingTheSchemePromptSwitchesToTheRaceButton) {
  store().setInt(keys::Controls, 1);
  start();
  Animator* prompt = gm->modeInfoPanel->getComponent<Animator>();
  prompt->SetBool("modinfBool", true);
  gm->exitmodeinfo();
  EXPECT_FALSE(prompt->GetBool("modinfBool"));
  EXPECT_EQ(store().getInt(keys::Controls), 0);
}

TEST_F(PauseAndLeave, PanelsOpenAndCloseByTheObjectTheButtonPasses) {
  start();
  gm->activatepanel(gm->RateUsPanel);
  EXPECT_TRUE(gm->RateUsPanel->activeSelf());
  gm->Deactivatepanel(gm->RateUsPanel);
  EXPECT_FALSE(gm->RateUsPanel->activeSelf());
  gm->activatepanel(nullptr);  // an empty reference does nothing
}

TEST_F(PauseAndLeave, SwitchingOffEndsTheCountdownAndEveryTimer) {
  start("race");
  gm->invoke("starttext", 5);
  // Without a countdown running here, the zero after the switch-off would prove nothing. The
  // five-second invoke above does the same for the timers.
  ASSERT_GT(gm->runningRoutines("GameStart"), 0);
  gm->setEnabled(false);
  EXPECT_EQ(gm->runningRoutines("GameStart"), 0);
  EXPECT_FALSE(gm->isInvoking());
}

}  // namespace
}  // namespace rp
