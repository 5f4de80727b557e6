#include "game/paddling/splashesscript.h"

#include "engine/core/runtime.h"
#include "game/paddling/boat.h"
#include "game/racecontrol/object_helpers.h"

namespace rp {
namespace {
// The boat, and with it the effects, is spawned during the race controller's start, so the
// effects are looked for a moment later and hidden a moment after that.
constexpr float kFindDelay = 0.1f;
constexpr float kHideDelay = 0.3f;
constexpr float kSplashSeconds = 0.5f;
}  // namespace

RP_REGISTER(splashesscript)

void splashesscript::reflect(Reflect<splashesscript>& r) {
  r.field("RightSplashes", &splashesscript::RightSplashes)
      .field("LeftSplashes", &splashesscript::LeftSplashes)
      .field("boatScript", &splashesscript::boatScript)
      .op("splashinvoking", &splashesscript::splashinvoking)
      .op("splashfalse", &splashesscript::splashfalse)
      .routine("splashright", &splashesscript::splashright)
      .routine("splashLeft", &splashesscript::splashLeft);
}

void splashesscript::start() {
  invoke("splashinvoking", kFindDelay);
  invoke("splashfalse", kHideDelay);
}

void splashesscript::splashinvoking() {
  RightSplashes = runtime().findWithTag("rightsplash");
  LeftSplashes = runtime().findWithTag("leftsplash");
}

void splashesscript::splashfalse() {
  showObject(RightSplashes, false);
  showObject(LeftSplashes, false);
}

void splashesscript::onTriggerEnter(const Contact& contact) {
  if (contact.otherTag == "rightsplashcube") {
    startRoutine("splashright");
  } else if (contact.otherTag == "leftsplashcube") {
    startRoutine("splashLeft");
  }
}

// Each dip hides its own splash half a second after it began, even if a later dip of the same
// blade has just shown it again: the effect is short bursts, never a lingering spray.
Routine splashesscript::splashright() {
  showObject(RightSplashes, true);
  co_await wait(kSplashSeconds);
  showObject(RightSplashes, false);
}

Routine splashesscript::splashLeft() {
  showObject(LeftSplashes, true);
  co_await wait(kSplashSeconds);
  showObject(LeftSplashes, false);
}

}  // namespace rp
