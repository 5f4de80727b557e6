// The in-race tutorial: which race starts teach, the course of both lesson forms through the
// hint patterns, the hold timers, the closing message, and the highlighter.
#include "game/paddling/tutorial.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/ui/text.h"
#include "tests/game/game_level.h"

namespace rp {
namespace {

// Which hand, border and hint text are showing.
struct Hints {
  bool rightHand, rightBorder, leftHand, leftBorder;
  const Text* text;  // the one enabled hint text, or null
};

// start() must come first in each test, since gm is null until then and the other helpers use it
// unchecked. Its two numbers are the stored scheme, 0 for automatic and 1 for the paddles, and the
// number of lessons already given.
class Lesson : public ::testing::Test {
 protected:
  // Starts the fixture river with the given scheme and lesson progress.
  void start(int controls, int given) {
    // Both values are stored before the load because the race decides at its start whether to
    // teach and which form to use.
    level.rt().store().setInt("controls", controls);
    level.rt().store().setInt("tutorialend", given);
    ASSERT_TRUE(level.load("free_river"));
    level.frames(1);
    gm = level.manager();
    ASSERT_NE(gm, nullptr);
  }
  void tap(char side) {
    press(side);
    // Frames pass after the press and again after the release, so the manager's per-frame work has
    // seen both before a test looks at the step. Two frames are far too short to count as a hold.
    level.frames(2);
    release(side);
    level.frames(2);
  }
  void hold(char side, float seconds) {
    press(side);
    level.seconds(seconds);
    release(side);
    level.frames(1);
  }
  void press(char side) { side == 'R' ? gm->Rightpadle() : gm->Leftpadle(); }
  void release(char side) { side == 'R' ? gm->cancelRightpadle() : gm->cancelLeftpadle(); }

  // The loop goes on after the first enabled text on purpose: a second one is reported as a
  // failure instead of being hidden by the first. EXPECT is needed here, as a gtest ASSERT only
  // compiles in a function returning void.
  const Text* shownText() const {
    const Text* shown = nullptr;
    for (const Text* t : {gm->rightfasttxt, gm->rightturntxt, gm->RightSlowtxt, gm->leftfasttxt,
                          gm->leftTurntxt, gm->LeftSlowtxt}) {
      if (!t || !t->enabled()) continue;
      EXPECT_EQ(shown, nullptr) << "two hint texts at once";
      shown = t;
    }
    return shown;
  }
  // All four objects and the text are compared each time, so a hint left over from an earlier step
  // fails as surely as a missing one.
  void expectHints(const Hints& h) {
    EXPECT_EQ(gm->RightHand->activeSelf(), h.rightHand);
    EXPECT_EQ(gm->btnrightbordor->activeSelf(), h.rightBorder);
    EXPECT_EQ(gm->LeftHand->activeSelf(), h.leftHand);
    EXPECT_EQ(gm->btnleftbordor->activeSelf(), h.leftBorder);
    EXPECT_EQ(shownText(), h.text);
  }
  void expectPressRight() { expectHints({true, true, false, false, gm->rightfasttxt}); }
  void expectPressLeft() { expectHints({false, false, true, true, gm->leftfasttxt}); }
  bool active(const char* path) { return level.rt().find(path)->activeSelf(); }
  // The default of -1 keeps a key that was never written apart from a stored progress of 0.
  int stored() { return level.rt().store().getInt("tutorialend", -1); }
  tutorial& highlighter() { return *gm->TutorialScript; }

  testing::GameLevel level;
  GameManager* gm = nullptr;
};

TEST_F(Lesson, FirstFormAlternatesRightLeftRightThenCloses) {
  start(1, 0);
  EXPECT_TRUE(gm->booltuttext);
  // Progress is written when the lesson starts, not when it ends, so a race left halfway still
  // counts as taught.
  EXPECT_EQ(stored(), 1);
  ASSERT_EQ(gm->TutorialScript, level.rt().findObjectOfType<tutorial>());
  EXPECT_TRUE(active("/HudCanvas/tutorialtext"));
  EXPECT_EQ(gm->tutrlcounter, 0);
  expectPressRight();

  tap('R');
  EXPECT_EQ(gm->tutrlcounter, 1);
  expectPressLeft();
  tap('L');
  EXPECT_EQ(gm->tutrlcounter, 2);
  expectPressRight();
  EXPECT_FALSE(gm->TUTETEXT->activeSelf());
  tap('R');
  // The first form has only three steps, so its last stroke jumps from 2 straight to 7, the value
  // both forms end on.
  EXPECT_EQ(gm->tutrlcounter, 7);
  EXPECT_TRUE(gm->TUTETEXT->activeSelf());
  EXPECT_FALSE(gm->tutorialOFF);
  // Read again at the end of the test: once the lesson is closed, further strokes must not move
  // the highlighter past 3.
  EXPECT_EQ(highlighter().counter, 3);

  // The message follows two seconds later and stays ten.
  EXPECT_FALSE(gm->TutmsgDisply->activeSelf());
  level.seconds(2.1f);
  EXPECT_TRUE(gm->TutmsgDisply->activeSelf());
  level.seconds(10);
  EXPECT_FALSE(gm->TutmsgDisply->activeSelf());

  // The last hint stays for the rest of the race; strokes change nothing any more.
  tap('L');
  tap('R');
  expectPressLeft();
  EXPECT_EQ(highlighter().counter, 3);
}

TEST_F(Lesson, ARepeatedRightStrokeCountsAsAStep) {
  start(1, 0);
  tap('R');
  tap('R');
  EXPECT_EQ(gm->tutrlcounter, 2);
  expectPressLeft();  // the repeat moves the step, not the hint
  // The form closes on a left stroke here and on a right one in the test above, so step 2 does not
  // depend on which side finishes it.
  tap('L');
  EXPECT_EQ(gm->tutrlcounter, 7);
  EXPECT_TRUE(gm->TUTETEXT->activeSelf());
}

// The second form, from either of the two race starts that give it; only the first of them ends
// with the closing text and message.
class SecondForm : public Lesson, public ::testing::WithParamInterface<int> {};

TEST_P(SecondForm, AlternatesThenPausesThenTeachesBothHolds) {
  const int given = GetParam();
  // Starting with 1 or 2 lessons given runs the same form and stores 2 or 3. At 3 no further
  // lesson is given.
  start(1, given);
  EXPECT_EQ(stored(), given + 1);
  EXPECT_TRUE(gm->booltuttext);
  EXPECT_TRUE(gm->Straigtspeedinturing);
  // The timer is put above 999 for this form, while a race without a lesson starts below 100.
  EXPECT_GT(gm->timer, 999);
  // This form enters at step 2 and then walks 3, 4, 5 and 7, where the first form starts from 0.
  EXPECT_EQ(gm->tutrlcounter, 2);
  expectPressRight();

  tap('R');
  EXPECT_EQ(gm->tutrlcounter, 3);
  expectPressLeft();

  // The next left stroke clears the screen for four seconds.
  tap('L');
  EXPECT_TRUE(gm->delayTimebool);
  EXPECT_FALSE(active("/HudCanvas/tutorialtext"));
  EXPECT_FALSE(active("/HudCanvas/Controller Buttons/BackgroundPanel"));
  // The step is checked on both sides of the four seconds: still 3 after 3.8 s, and 4 after 4.1 s,
  // when the panels return with the hint to hold.
  level.seconds(3.8f);
  EXPECT_EQ(gm->tutrlcounter, 3);
  level.seconds(0.3f);
  EXPECT_EQ(gm->tutrlcounter, 4);
  EXPECT_FALSE(gm->delayTimebool);
  EXPECT_TRUE(active("/HudCanvas/tutorialtext"));
  EXPECT_TRUE(active("/HudCanvas/Controller Buttons/BackgroundPanel"));
  expectHints({true, true, false, false, gm->rightturntxt});

  // From now on a forward stroke only creeps.
  press('R');
  level.frames(1);
  // The same press drives at 1 outside the lesson. Pinned to 0.35, the boat hardly moves while the
  // player learns to hold.
  EXPECT_FLOAT_EQ(level.playerBoat()->v, 0.35f);
  // A single hold of 1.1 s finishes the step; 0.6 s alone does not, as the test on split holds
  // shows.
  level.seconds(1.1f);
  release('R');
  level.frames(1);
  EXPECT_EQ(gm->tutrlcounter, 5);
  expectHints({false, false, true, true, gm->leftTurntxt});

  hold('L', 1.1f);
  EXPECT_EQ(gm->tutrlcounter, 7);
  expectHints({false, false, false, false, nullptr});
  EXPECT_FALSE(active("/HudCanvas/tutorialtext"));
  EXPECT_FALSE(active("/HudCanvas/Controller Buttons/BackgroundPanel"));

  // Both runs reach step 7 with the hints cleared, but only the one that began at progress 1 shows
  // the closing text and, two seconds later, the message.
  const bool closes = given == 1;
  EXPECT_EQ(gm->TUTETEXT->activeSelf(), closes);
  level.seconds(2.1f);
  EXPECT_EQ(gm->TutmsgDisply->activeSelf(), closes);
}

INSTANTIATE_TEST_SUITE_P(Cases, SecondForm, ::testing::Values(1, 2), [](const auto& info) {
  return info.param == 1 ? std::string("second_race_closes")
                         : std::string("third_race_ends_quietly");
});

TEST_F(Lesson, HalfASecondOfHoldingCountsTowardsTheNextHold) {
  start(1, 1);
  tap('R');
  tap('L');
  // Waits out the four-second pause, after which the lesson accepts a right hold.
  level.seconds(4.1f);
  ASSERT_TRUE(gm->RightNextBool);

  hold('R', 0.6f);
  EXPECT_FALSE(gm->rightbool);
  EXPECT_FALSE(gm->LeftNextBool);
  expectHints({true, true, false, false, gm->rightturntxt});
  // 0.6 s held is 0.3 on the lesson timer: a hold under 0.4 s more would not finish it alone.
  hold('R', 0.5f);
  EXPECT_TRUE(gm->LeftNextBool);
  EXPECT_FALSE(gm->RightNextBool);
  expectHints({false, false, true, true, gm->leftTurntxt});
}

TEST_F(Lesson, BackingUpIsNotPinnedToTheCreep) {
  start(1, 1);
  // Set by hand to reach the step where forward strokes creep, without playing through the strokes
  // and the pause before it.
  gm->tutrlcounter = 4;
  gm->farwardRevaerse();
  ASSERT_TRUE(gm->backward);
  press('R');
  level.frames(1);
  // Backing keeps the full stroke of -1, where a forward press at this step would give 0.35.
  EXPECT_FLOAT_EQ(level.playerBoat()->v, -1);
}

TEST_F(Lesson, AnAutomaticPlayerIsNeverTaught) {
  start(0, 0);
  EXPECT_FALSE(gm->booltuttext);
  EXPECT_FALSE(active("/HudCanvas/tutorialtext"));
  EXPECT_FALSE(active("/HudCanvas/Controller Buttons/BackgroundPanel"));
  EXPECT_FALSE(active("/HudCanvas/Controller Buttons/TutorialShade"));
  gm->racebtn();
  level.seconds(1);
  gm->racebuttonUp();
  level.frames(2);
  // Progress stays at 0, so the first form is still to come if this player later takes up the
  // paddles.
  EXPECT_EQ(stored(), 0);
  EXPECT_FALSE(gm->TUTETEXT->activeSelf());
}

TEST_F(Lesson, TakingUpThePaddlesInAFirstRaceStartsTheFirstForm) {
  start(0, 0);
  // Switching schemes during a race starts a lesson only while progress is 0; the next test does
  // the same at 1 and gets none.
  gm->Manual_ctrl();
  EXPECT_TRUE(gm->booltuttext);
  EXPECT_EQ(stored(), 1);
  EXPECT_TRUE(active("/HudCanvas/tutorialtext"));
  EXPECT_TRUE(active("/HudCanvas/Controller Buttons/BackgroundPanel"));
  tap('R');
  EXPECT_EQ(gm->tutrlcounter, 1);
  expectPressLeft();
}

// Right-right pairs raise the step in any race; a race that runs no lesson must not close one.
TEST_F(Lesson, ARaceWithoutALessonNeverShowsTheClosingMessage) {
  start(0, 1);
  gm->Manual_ctrl();  // progress 1: no lesson starts mid-race
  ASSERT_FALSE(gm->booltuttext);
  // Three rounds of right, right, left give three right-right pairs, enough to raise the step to
  // at least 3 with no lesson running.
  for (char side : std::string("RRLRRLRRL")) tap(side);
  EXPECT_GE(gm->tutrlcounter, 3);
  // Longer than the two seconds the closing message takes to appear after a lesson, so a message
  // booked by mistake would be visible by now.
  level.seconds(2.5f);
  EXPECT_FALSE(gm->TUTETEXT->activeSelf());
  EXPECT_FALSE(gm->TutmsgDisply->activeSelf());
  EXPECT_TRUE(gm->tutorialOFF);
}

TEST_F(Lesson, ProgressPastTheSecondFormRunsNoLesson) {
  start(1, 3);
  EXPECT_FALSE(gm->booltuttext);
  EXPECT_EQ(stored(), 3);
  EXPECT_FALSE(active("/HudCanvas/tutorialtext"));
  EXPECT_GT(gm->timer, 0);
  EXPECT_LT(gm->timer, 100);
}

// The routine is started by its name, so the string has to match the name the manager knows it by;
// the wording is the exact text the hint must show.
struct TurnHintCase {
  const char* routine;
  const char* wording;
  bool right;
};

void PrintTo(const TurnHintCase& c, std::ostream* os) { *os << c.routine; }

class TurnHint : public Lesson, public ::testing::WithParamInterface<TurnHintCase> {};

TEST_P(TurnHint, FlashesRedWithItsWordingThenSettlesGreen) {
  // Progress 3 runs no lesson, so the hint starts out disabled and only the routine under test
  // changes its wording and colour.
  start(1, 3);
  Text* hint = GetParam().right ? gm->rightturntxt : gm->leftTurntxt;
  ASSERT_FALSE(hint->enabled());
  ASSERT_TRUE(gm->startRoutine(GetParam().routine));
  EXPECT_TRUE(hint->enabled());
  EXPECT_EQ(hint->text, GetParam().wording);
  // The extra parentheses keep the commas inside the braces from being read as further macro
  // arguments.
  EXPECT_EQ(hint->color, (Color{1, 0, 0, 1}));
  // The change is bracketed: still red at 1.4 s, green by 1.6 s.
  level.seconds(1.4f);
  EXPECT_EQ(hint->color, (Color{1, 0, 0, 1}));
  level.seconds(0.2f);
  EXPECT_EQ(hint->color, (Color{0, 1, 0, 1}));
}

// A held right stroke turns the bow left and a held left stroke turns it right.
INSTANTIATE_TEST_SUITE_P(
    Cases, TurnHint,
    ::testing::Values(TurnHintCase{"rightturningtext", "Tap And Hold To Turn Left", true},
                      TurnHintCase{"leftturningtext", "Tap And Hold To Turn Right", false}),
    [](const auto& info) { return std::string(info.param.routine); });

TEST_F(Lesson, ClosingTextCanBeShownByItsOwnOperation) {
  start(1, 3);
  ASSERT_FALSE(gm->TUTETEXT->activeSelf());
  ASSERT_TRUE(gm->call("activattutetext"));
  EXPECT_TRUE(gm->TUTETEXT->activeSelf());
}

TEST_F(Lesson, HighlighterBringsTheShadeThenTheNextObjectToTheFront) {
  start(1, 0);
  tutorial& t = highlighter();
  GameObject* shade = level.rt().find("/HudCanvas/Controller Buttons/TutorialShade");
  GameObject* buttons = level.rt().find("/HudCanvas/Controller Buttons");
  // Hidden first, so that finding it active afterwards proves SetIndex switched it on.
  shade->setActive(false);
  GameObject* left = level.rt().find("/HudCanvas/Controller Buttons/leftpaddle");
  t.counter = 1;
  t.SetIndex(nullptr);
  EXPECT_TRUE(shade->activeSelf());
  // The highlighted paddle must be the last child and the shade the one before it, so the shade
  // covers the other buttons but not this one. With 8 children the paddle would sit at index 7 and
  // the shade at 6.
  const int last = int(buttons->children().size()) - 1;
  EXPECT_EQ(left->siblingIndex(), last);
  EXPECT_EQ(shade->siblingIndex(), last - 1);
  EXPECT_EQ(t.counter, 2);

  // A counter equal to the list's size is one past the last object: the call must leave it there
  // and not step further.
  t.counter = int(t.tutorobj.size());
  t.SetIndex(nullptr);
  EXPECT_EQ(t.counter, int(t.tutorobj.size()));
  // With no lesson running the counter must stay at 0, even though there are objects left to
  // highlight.
  gm->booltuttext = false;
  t.counter = 0;
  t.SetIndex(nullptr);
  EXPECT_EQ(t.counter, 0);
}

TEST_F(Lesson, HighlightingAtTheLastStepStartsTheSpeedHint) {
  start(1, 0);
  tutorial& t = highlighter();
  GameObject* hint = t.tavrospeedtext;
  // Step 7 is where both forms end. Setting it directly makes the next highlight hide the
  // background panel and start the speed hint.
  gm->tutrlcounter = 7;
  t.counter = 0;
  t.SetIndex(nullptr);
  EXPECT_FALSE(t.backgroundpanel->activeSelf());
  // The hint is due after ten seconds, so it is checked at 9.9 s and again at 10.1 s; by 30.1 s it
  // must have gone by itself.
  level.seconds(9.9f);
  EXPECT_FALSE(hint->activeSelf());
  level.seconds(0.2f);
  EXPECT_TRUE(hint->activeSelf());
  level.seconds(20);
  EXPECT_FALSE(hint->activeSelf());
}

}  // namespace
}  // namespace rp
