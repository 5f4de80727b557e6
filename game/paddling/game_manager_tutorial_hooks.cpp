// The lesson's steps: what a tutorial race does on each first stroke of a side and every frame.
// `tutrlcounter` walks 0, 1, 2, 3, 7 in the first form (alternate the strokes) and 2, 3, 4, 5, 7
// in the second (alternate, then hold right, then hold left).
#include "engine/core/runtime.h"
#include "game/paddling/boat.h"
#include "game/paddling/tutorial.h"
#include "game/racecontrol/game_manager.h"
#include "game/racecontrol/object_helpers.h"
#include "game/racecontrol/store_keys.h"

namespace rp {
namespace {
constexpr float kCreep = 0.35f;      // the forward drive kept through the turning lessons
constexpr float kTimerRate = 0.5f;   // lesson timers run at half speed:
constexpr float kPauseLength = 2;    // four seconds before the turning lesson,
constexpr float kHoldLength = 0.5f;  // one second of holding a paddle, summed over presses
constexpr int kAlternateDone = 3;    // the last alternating step
constexpr int kHoldRightStep = 4;
constexpr int kHoldLeftStep = 5;
constexpr int kLastSecondFormWithMessage = 2;

bool inTurningLesson(int step) { return step >= kAlternateDone && step <= 6; }
}  // namespace

void GameManager::tutorialFrameSteps() {
  if (Straigtspeedinturing && tutrlcounter >= kHoldRightStep && !backward && boatScript)
    boatScript->v = kCreep;
  const float dt = runtime().time().delta();
  if (delayTimebool) {
    delayCounter += kTimerRate * dt;
    if (delayCounter > kPauseLength) {
      showHintPattern(HintPattern::HoldRight);
      highlightNext(RightPadel);
      showLessonHints(true);
      RightNextBool = true;
      tutrlcounter = kHoldRightStep;
      delayTimebool = false;
    }
  }
  if (rightbool) {
    rightfloat += kTimerRate * dt;
    if (rightfloat > kHoldLength) {
      delayTimebool = false;
      showHintPattern(HintPattern::HoldLeft);
      highlightNext(LeftPadel);
      showLessonHints(true);
      LeftNextBool = true;
      RightNextBool = false;
      tutrlcounter = kHoldLeftStep;
      rightbool = false;
    }
  }
  if (leftbool) {
    leftfloat += kTimerRate * dt;
    if (leftfloat > kHoldLength) {
      rightbool = false;
      showHintPattern(HintPattern::None);
      showLessonHints(false);
      LeftNextBool = false;
      tutrlcounter = kLessonOver;
      leftbool = false;
    }
  }
}

// The closing text and message, once per race. Only a lesson race shows them: a race that runs
// no lesson can still reach the step numbers through repeated right strokes.
void GameManager::tutorialMessageTrigger() {
  if (!tutorialOFF || !booltuttext) return;
  const int given = runtime().store().getInt(keys::TutorialEnd, 0);
  if (given > kLastSecondFormWithMessage) return;
  const int closingStep = given == 1 ? kAlternateDone : kLessonOver;
  if (tutrlcounter != closingStep) return;
  showObject(TUTETEXT, true);
  tutorialOFF = false;
  startRoutine("msgdisply");
  if (given == 1) tutrlcounter = kLessonOver;
}

void GameManager::rightPressTutorialStep() {
  if (tutrlcounter <= 2) {
    showHintPattern(HintPattern::PressLeft);
    ++tutrlcounter;
    highlightNext(RightPadel);
  } else if (inTurningLesson(tutrlcounter) && RightNextBool) {
    rightbool = true;
  }
}

void GameManager::leftPressTutorialStep() {
  if (tutrlcounter <= 2) {
    showHintPattern(HintPattern::PressRight);
    ++tutrlcounter;
    highlightNext(LeftPadel);
  } else if (inTurningLesson(tutrlcounter)) {
    if (!OnceleftObjOff) {
      showLessonHints(false);
      delayTimebool = true;
      OnceleftObjOff = true;
    } else if (LeftNextBool) {
      leftbool = true;
    }
  }
}

}  // namespace rp
