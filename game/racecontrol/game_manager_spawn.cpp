// The spawn point and the chosen boat.
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/minimap_overlay.h"
#include "game/paddling/boat.h"
#include "game/paddling/boat_tint.h"
#include "game/racecontrol/game_manager.h"
#include "game/racecontrol/store_keys.h"

namespace rp {

void GameManager::Setlevel() { SpawnPoint = runtime().findWithTag("SpawnPoint"); }

// The garage writes "selectcar" while the player merely browses, and a level may carry fewer
// boat templates than the garage shows, so the stored choice is checked before it is spawned.
int GameManager::spawnableBoat(int chosen) const {
  Log& log = runtime().log();
  const int count = int(PlayerCars.size());
  if (chosen < 0 || chosen >= count) {
    log.warn("GameManager: boat " + std::to_string(chosen) + " has no template in this level (" +
             std::to_string(count) + " boats); spawning boat 0");
    return 0;
  }
  if (chosen > 0 && runtime().store().getInt(keys::carKey(chosen), 0) == 0) {
    log.warn("GameManager: boat " + std::to_string(chosen) + " is not owned; spawning boat 0");
    return 0;
  }
  return chosen;
}

void GameManager::SpawnPlayerCar() {
  Runtime& rt = runtime();
  if (PlayerCars.empty() || !SpawnPoint) {
    rt.log().warn("GameManager: no boat templates or no spawn point; no boat spawned");
    return;
  }
  const int index = spawnableBoat(rt.store().getInt(keys::SelectCar, 0));
  const Transform& at = SpawnPoint->transform();
  CurrentPlayerVehicle =
      rt.instantiate(PlayerCars[size_t(index)].path, at.position(), at.rotation());
  if (!CurrentPlayerVehicle) return;
  paintStoredTint(rt.store(), index, CurrentPlayerVehicle);
  boatScript = CurrentPlayerVehicle->getComponent<::rp::boat>();
  if (boatScript) {
    Paddle = boatScript->padle;
    boat = Paddle ? Paddle->getComponent<Animator>() : nullptr;
    frontCamPosition = boatScript->frontCamPosition;
    BackCamPosition = boatScript->BackCamPosition;
  }
  // During the countdown the boat may turn on the spot but not move off.
  if (racemode)
    if (auto* body = CurrentPlayerVehicle->getComponent<Rigidbody>())
      body->constraints = RigidbodyConstraints::FreezePosition;
  if (!booltuttext && minimapOverlay) minimapOverlay->SetTarget(rt.findWithTag("player"));
}

}  // namespace rp
