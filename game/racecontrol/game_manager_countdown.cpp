// The race countdown and the release of the player boat and the opponents.
#include <optional>

#include "engine/core/runtime.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/text.h"
#include "game/racecontrol/game_manager.h"
#include "game/racecontrol/object_helpers.h"

namespace rp {
namespace {
void releaseBody(GameObject* object) {
  if (!object) return;
  if (auto* body = object->getComponent<Rigidbody>()) body->RemoveConstraints();
}

// The animator that an opponent's `destroyAIship` names in its `AiAnimator` field.
Component* opponentAnimator(GameObject& ship) {
  Component* wrecker = findComponentBelow(ship, "destroyAIship");
  const FieldInfo* field = wrecker ? wrecker->type().field("AiAnimator") : nullptr;
  if (!field || !field->follow) return nullptr;
  std::optional<RefTarget> target = field->follow(*wrecker, std::nullopt);
  return target ? target->component : nullptr;
}
}  // namespace

// Every wait is in game time, so pausing the time scale holds the countdown.
Routine GameManager::GameStart() {
  showObject(controlerbutton, false);
  setText(startingtext, "3");
  co_await wait(1);
  setText(startingtext, "2");
  co_await wait(1);
  setText(startingtext, "1");
  co_await wait(1);
  setText(startingtext, "Go..");
  co_await wait(1);
  setText(startingtext, "");
  showObjectOf(startingtext, false);
  shipstart();
}

void GameManager::shipstart() {
  releaseBody(CurrentPlayerVehicle);
  if (!paddlingSince_) paddlingSince_ = runtime().time().clock();
  showObject(controlerbutton, true);
  for (GameObject* ship : AIships) {
    if (!ship) continue;
    releaseBody(ship);
    enableComponent(opponentAnimator(*ship), true);
    enableComponent(findComponentBelow(*ship, "WaterAITraffic"), true);
    // Opponents race on their own rings; the level's own clock stops with the release.
    booltimestart = false;
  }
}

}  // namespace rp
