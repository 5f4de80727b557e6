#include "game/course/leveldatascript.h"

#include "engine/core/runtime.h"
#include "game/paddling/boat.h"

namespace rp {
namespace {
constexpr float kFlowDelay = 0.5f;
constexpr float kNoticeSeconds = 4.0f;
}  // namespace

RP_REGISTER(leveldatascript)

void leveldatascript::reflect(Reflect<leveldatascript>& r) {
  r.field("boatscript", &leveldatascript::boatscript)
      .field("increasespeed", &leveldatascript::increasespeed)
      .field("chektxt", &leveldatascript::chektxt)
      .field("boolchecktxt", &leveldatascript::boolchecktxt)
      .op("increaseboatflowspeed", &leveldatascript::increaseboatflowspeed)
      .op("disabletxt", &leveldatascript::disabletxt);
}

void leveldatascript::start() {
  boatscript = playerBoat();
  invoke("increaseboatflowspeed", kFlowDelay);
  if (boolchecktxt) invoke("disabletxt", kNoticeSeconds);
}

// The race controller spawns the boat in its own start, which may come after this one; the
// flow is applied half a second later, so the boat is looked for again then.
void leveldatascript::increaseboatflowspeed() {
  if (!boatscript) boatscript = playerBoat();
  if (boatscript) boatscript->Speed = increasespeed;
}

void leveldatascript::disabletxt() {
  if (chektxt) chektxt->setActive(false);
}

::rp::boat* leveldatascript::playerBoat() { return runtime().findObjectOfType<::rp::boat>(); }

}  // namespace rp
