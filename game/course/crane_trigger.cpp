/*
 * Enables the Animator found through Crane when a contact tagged "aiboat" enters; other tags, a
 * null Crane or a missing Animator do nothing.
 */
#include "game/course/crane_trigger.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"

namespace rp {

RP_REGISTER(CRAICraneCrane)

void CRAICraneCrane::reflect(Reflect<CRAICraneCrane>& r) {
  r.field("Crane", &CRAICraneCrane::Crane);
}

void CRAICraneCrane::onTriggerEnter(const Contact& contact) {
  if (contact.otherTag != "aiboat" || !Crane) return;
  if (auto* animation = Crane->getComponentInChildren<Animator>()) animation->setEnabled(true);
}

}  // namespace rp
