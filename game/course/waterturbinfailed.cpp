/*
 * Start looks up the game manager, replacing any set in the scene, and a trigger contact tagged as
 * the player has it fail the level.
 */
#include "game/course/waterturbinfailed.h"

#include "engine/core/runtime.h"
#include "game/racecontrol/game_manager.h"

namespace rp {

RP_REGISTER(waterturbinfailed)

void waterturbinfailed::reflect(Reflect<waterturbinfailed>& r) {
  r.field("gamemanagerScript", &waterturbinfailed::gamemanagerScript);
}

void waterturbinfailed::start() { gamemanagerScript = runtime().findObjectOfType<GameManager>(); }

void waterturbinfailed::onTriggerEnter(const Contact& contact) {
  // With no manager found, the touch does nothing.
  if (contact.otherTag == "player" && gamemanagerScript) gamemanagerScript->LevelFailed();
}

}  // namespace rp
