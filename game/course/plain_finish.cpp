/*
 * Passes each entry of a contact tagged "player" to the manager's `LevelComplete`, and does
 * nothing while no manager is set.
 */
#include "game/course/plain_finish.h"

#include "game/racecontrol/game_manager.h"

namespace rp {

RP_REGISTER(finishScript)

void finishScript::reflect(Reflect<finishScript>& r) {
  r.field("gamemanagerScript", &finishScript::gamemanagerScript);
}

void finishScript::onTriggerEnter(const Contact& contact) {
  if (contact.otherTag == "player" && gamemanagerScript) gamemanagerScript->LevelComplete();
}

}  // namespace rp
