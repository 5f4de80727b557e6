#include "game/paddling/auto_scheme_hint.h"

#include "engine/core/runtime.h"
#include "engine/ui/modal_panel.h"
#include "game/course/leveldatascript.h"
#include "game/paddling/boat.h"
#include "game/racecontrol/game_manager.h"
#include "game/racecontrol/object_helpers.h"
#include "game/racecontrol/store_keys.h"

namespace rp {

RP_REGISTER(AutoSchemeHint)

void AutoSchemeHint::reflect(Reflect<AutoSchemeHint>& r) {
  r.field("panel", &AutoSchemeHint::panel)
      .field("heldRace", &AutoSchemeHint::heldRace)
      .field("steered", &AutoSchemeHint::steered);
}

void AutoSchemeHint::start() {
  gm_ = runtime().findObjectOfType<GameManager>();
  if (auto* level = runtime().findObjectOfType<leveldatascript>(); level && level->boolchecktxt)
    notice_ = level->chektxt;
  done_ = runtime().store().getInt(keys::AutoHintDone, 0) == 1;
  showObject(panel, false);
}

// The scheme may change in the race, so the hint follows it every frame. In the automatic scheme
// only the steering buttons turn the boat, so any turn input there is the player steering.
void AutoSchemeHint::update() {
  if (done_) return;
  const bool automatic = runtime().store().getInt(keys::Controls, 0) == 0;
  showObject(panel, automatic && !noticeUp() && !panelOpen());
  if (!automatic || !gm_) return;
  heldRace = heldRace || gm_->animstart;
  steered = steered || (gm_->boatScript && gm_->boatScript->h != 0);
  if (heldRace && steered) learnt();
}

// Only a notice that goes by itself is waited for; one that stays would keep the hint away.
bool AutoSchemeHint::noticeUp() const { return notice_ && notice_->activeInHierarchy(); }

// Under an open panel (the pause card, an outcome) the hint would show through the card.
bool AutoSchemeHint::panelOpen() const { return runtime().findObjectOfType<ModalPanel>(); }

void AutoSchemeHint::learnt() {
  done_ = true;
  runtime().store().setInt(keys::AutoHintDone, 1);
  showObject(panel, false);
}

}  // namespace rp
