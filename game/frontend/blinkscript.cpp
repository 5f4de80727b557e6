#include "game/frontend/blinkscript.h"

#include "engine/ui/image.h"

namespace rp {

RP_REGISTER(blinkscript)

void blinkscript::reflect(Reflect<blinkscript>& r) { r.routine("blink", &blinkscript::blink); }

void blinkscript::onEnable() { startRoutine("blink"); }

void blinkscript::showImage(bool shown) {
  if (Image* image = gameObject().getComponent<Image>()) image->setEnabled(shown);
}

// Each cycle hands over to a fresh one, so stopping the routines (the object going inactive)
// ends the blinking wherever it stood.
Routine blinkscript::blink() {
  showImage(false);
  co_await wait(kHalfCycle);
  showImage(true);
  co_await wait(kHalfCycle);
  startRoutine("blink");
}

}  // namespace rp
