/*
 * Keeps two pairs of button and check mark in step with one stored number. A press writes the
 * store and then redraws both pairs, while start only reads and redraws.
 */
#include "game/frontend/ghost_switch.h"

#include "engine/core/runtime.h"
#include "game/frontend/menu.h"
#include "game/racecontrol/store_keys.h"

namespace rp {

RP_REGISTER(GhostSwitch)

void GhostSwitch::reflect(Reflect<GhostSwitch>& r) {
  r.field("btnGhostsOn", &GhostSwitch::btnGhostsOn)
      .field("btnGhostsOff", &GhostSwitch::btnGhostsOff)
      .field("checkGhostsOn", &GhostSwitch::checkGhostsOn)
      .field("checkGhostsOff", &GhostSwitch::checkGhostsOff)
      .op("GhostsOn", &GhostSwitch::GhostsOn)
      .op("GhostsOff", &GhostSwitch::GhostsOff);
}

// With nothing stored, the default of 1 shows the "on" side.
void GhostSwitch::start() { show(runtime().store().getInt(keys::Ghosts, 1) != 0); }

void GhostSwitch::GhostsOn() { choose(true); }

void GhostSwitch::GhostsOff() { choose(false); }

void GhostSwitch::choose(bool shown) {
  runtime().store().setInt(keys::Ghosts, shown ? 1 : 0);
  show(shown);
}

// For true, the "on" mark shows and only the "off" button can be pressed.
void GhostSwitch::show(bool shown) {
  setShown(checkGhostsOn, shown);
  setShown(checkGhostsOff, !shown);
  setInteractable(btnGhostsOn, !shown);
  setInteractable(btnGhostsOff, shown);
}

}  // namespace rp
