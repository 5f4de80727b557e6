/*
 * Being disabled deactivates the listed objects, skipping null and destroyed ones, unless its own
 * object is already destroyed.
 */
#include "game/frontend/hide_alongside.h"

namespace rp {

RP_REGISTER(HideAlongside)

void HideAlongside::reflect(Reflect<HideAlongside>& r) {
  r.field("objects", &HideAlongside::objects);
}

void HideAlongside::onDisable() {
  if (gameObject().destroyed()) return;
  for (GameObject* o : objects)
    if (o && !o->destroyed()) o->setActive(false);
}

}  // namespace rp
