/*
 * Handles the two buttons of the rating prompt: both deactivate its object, and the rating one
 * also opens the store page and stores a flag.
 */
#include "game/frontend/rateus.h"

#include "engine/core/runtime.h"
#include "engine/platform/system_browser.h"
#include "game/frontend/store_page.h"
#include "game/racecontrol/store_keys.h"

namespace rp {

RP_REGISTER(rateus)

void rateus::reflect(Reflect<rateus>& r) {
  r.op("Rateus", &rateus::Rateus).op("Later_Rate", &rateus::Later_Rate);
}

void rateus::Rateus() {
  gameObject().setActive(false);
  SystemBrowser::of(runtime()).open(storePageAddress(runtime()));
  runtime().store().setInt(keys::RateUs, 1);
}

void rateus::Later_Rate() { gameObject().setActive(false); }

}  // namespace rp
