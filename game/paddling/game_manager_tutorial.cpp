// The in-race tutorial of the manual scheme: which race starts teach, the hint patterns that
// point at the paddle to use, and the closing message. The lesson's steps themselves run from
// the strokes and the race loop (game_manager_tutorial_hooks.cpp).
#include <initializer_list>

#include "engine/core/runtime.h"
#include "engine/ui/text.h"
#include "game/paddling/tutorial.h"
#include "game/racecontrol/game_manager.h"
#include "game/racecontrol/object_helpers.h"
#include "game/racecontrol/store_keys.h"

namespace rp {
namespace {
constexpr float kTutorialClock = 1000;  // a lesson race has all the time it needs
constexpr int kSecondFormStart = 2;     // also the last progress that still teaches
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};

// A held right stroke turns the bow left and a held left stroke turns it right.
constexpr const char* kHoldRightText = "Tap And Hold To Turn Left";
constexpr const char* kHoldLeftText = "Tap And Hold To Turn Right";

void showAll(std::initializer_list<GameObject*> objects, bool visible) {
  for (GameObject* object : objects) showObject(object, visible);
}
}  // namespace

void GameManager::tutorialSetup() { AnytimeTutorial(); }

// "tutorialend" counts the lessons begun: 0 never taught, 1 after the first form (alternating
// strokes), 2 and 3 after the second form (alternating and turning) was given once and twice.
void GameManager::AnytimeTutorial() {
  SettingsStore& store = runtime().store();
  const int given = store.getInt(keys::TutorialEnd, 0);
  const bool manual = store.getInt(keys::Controls, 0) == 1;
  const bool teachable = given >= 0 && given <= kSecondFormStart;
  if (teachable && manual) {
    if (given != 0) {
      timer = kTutorialClock;
      tutrlcounter = kSecondFormStart;
      Straigtspeedinturing = true;
    }
    showAll({tutorialtexts, Backgroundpanel}, true);
    booltuttext = true;
    store.setInt(keys::TutorialEnd, given + 1);
    return;
  }
  showAll({tutorialtexts, Backgroundpanel}, false);
  if (teachable) showAll({TUTETEXT, TutmsgDisply}, false);
  booltuttext = false;
}

// Each pattern shows one hand, one border and one hint; everything else of the hints goes.
void GameManager::showHintPattern(HintPattern pattern) {
  const bool right = pattern == HintPattern::PressRight || pattern == HintPattern::HoldRight;
  const bool left = pattern == HintPattern::PressLeft || pattern == HintPattern::HoldLeft;
  showObject(RightHand, right);
  showObject(btnrightbordor, right);
  showObject(LeftHand, left);
  showObject(btnleftbordor, left);
  enableComponent(rightfasttxt, pattern == HintPattern::PressRight);
  enableComponent(rightturntxt, pattern == HintPattern::HoldRight);
  enableComponent(leftfasttxt, pattern == HintPattern::PressLeft);
  enableComponent(leftTurntxt, pattern == HintPattern::HoldLeft);
  enableComponent(RightSlowtxt, false);
  enableComponent(LeftSlowtxt, false);
}

void GameManager::showLessonHints(bool visible) {
  if (TutorialScript) showObject(TutorialScript->backgroundpanel, visible);
  showObject(tutorialtexts, visible);
}

void GameManager::highlightNext(GameObject* paddle) {
  if (TutorialScript) TutorialScript->SetIndex(paddle);
}

void GameManager::activattutetext() { showObject(TUTETEXT, true); }

Routine GameManager::msgdisply() {
  co_await wait(2);
  showObject(TutmsgDisply, true);
  co_await wait(10);
  showObject(TutmsgDisply, false);
}

namespace {
// The hint flashes red as a warning, then settles to green.
Routine flashTurnHint(Text* hint, const char* wording) {
  if (hint) {
    hint->setEnabled(true);
    hint->color = kRed;
    hint->text = wording;
  }
  co_await wait(1.5f);
  if (hint) hint->color = kGreen;
}
}  // namespace

Routine GameManager::rightturningtext() { return flashTurnHint(rightturntxt, kHoldRightText); }
Routine GameManager::leftturningtext() { return flashTurnHint(leftTurntxt, kHoldLeftText); }

}  // namespace rp
