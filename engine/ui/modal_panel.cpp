/*
 * Stamps the panel with the frame number on each enable, so reopening restacks it.
 */
#include "engine/ui/modal_panel.h"

#include "engine/ui/event_system.h"

namespace rp {

RP_REGISTER(ModalPanel)

void ModalPanel::reflect(Reflect<ModalPanel>& r) { r.field("backdrop", &ModalPanel::backdrop); }

void ModalPanel::onEnable() { openedAt_ = EventSystem::of(runtime()).stampOpening(); }

}  // namespace rp
