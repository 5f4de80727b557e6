/*
 * Logs the name of the body struck as each collision begins; a contact with no other object logs
 * an empty name.
 */
#include "game/paddling/animscript.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace rp {

RP_REGISTER(animscript)

void animscript::reflect(Reflect<animscript>& /*r*/) {}

void animscript::onCollisionEnter(const Contact& contact) {
  const std::string name = contact.other ? contact.other->name() : std::string();
  runtime().log().info("padle collide :" + name);
}

}  // namespace rp
