/*
 * Steps a highlight through a list of HUD objects, one per accepted call. The game manager found
 * at start gates each step through its lesson flag, and its step number decides whether the
 * closing routine follows.
 */
#include "game/paddling/tutorial.h"

#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "game/racecontrol/game_manager.h"
#include "game/racecontrol/object_helpers.h"
#include "game/racecontrol/store_keys.h"

namespace rp {
namespace {
// Above every sibling in the HUD levels that hold the highlighted objects.
constexpr int kFrontIndex = 25;

void bringToFront(GameObject* object) {
  if (object) object->setSiblingIndex(kFrontIndex);
}
}  // namespace

RP_REGISTER(tutorial)

void tutorial::reflect(Reflect<tutorial>& r) {
  r.field("BAckground", &tutorial::BAckground)
      .field("tutorobj", &tutorial::tutorobj)
      .field("counter", &tutorial::counter)
      .field("gamngerscript", &tutorial::gamngerscript)
      .field("backgroundpanel", &tutorial::backgroundpanel)
      .field("tavrospeedtext", &tutorial::tavrospeedtext)
      .field("LeftBtn", &tutorial::LeftBtn)
      .field("RightBtn", &tutorial::RightBtn)
      .op("SetIndex", &tutorial::SetIndex)
      .routine("tutordisable", &tutorial::tutordisable);
}

// Players on the automatic scheme are never taught, so they never see the darkening.
void tutorial::start() {
  gamngerscript = runtime().findObjectOfType<GameManager>();
  // An unset scheme reads as 0, so it counts as automatic here.
  if (runtime().store().getInt(keys::Controls, 0) == 0) showObject(BAckground, false);
}

void tutorial::SetIndex(GameObject* /*obj*/) {
  if (!gamngerscript || !gamngerscript->booltuttext) return;
  // With two objects, calls at counter 0 and 1 highlight, and a third returns at 2 with nothing
  // changed. Calls refused here or above use up no entry.
  if (counter < 0 || counter >= int(tutorobj.size())) return;
  showObject(BAckground, true);
  // The background goes up first so that the object, raised after it, ends in front.
  bringToFront(BAckground);
  bringToFront(tutorobj[counter]);
  showObject(BAckground, true);
  ++counter;
  if (gamngerscript->booltuttext && gamngerscript->tutrlcounter == kLessonOver)
    startRoutine("tutordisable");
}

// The panel goes at once; the speed hint shows from 10 to 30 seconds after the start.
Routine tutorial::tutordisable() {
  showObject(backgroundpanel, false);
  co_await wait(10);
  showObject(tavrospeedtext, true);
  co_await wait(20);
  showObject(tavrospeedtext, false);
}

}  // namespace rp
