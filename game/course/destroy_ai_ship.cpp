#include "game/course/destroy_ai_ship.h"

#include "engine/anim/animator.h"
#include "engine/core/runtime.h"
#include "game/course/water_ai_traffic.h"
#include "game/racecontrol/game_manager.h"

namespace rp {

RP_REGISTER(destroyAIship)

void destroyAIship::reflect(Reflect<destroyAIship>& r) {
  r.field("gamemanagerScript", &destroyAIship::gamemanagerScript)
      .field("AiAnimator", &destroyAIship::AiAnimator);
}

void destroyAIship::start() { gamemanagerScript = runtime().findObjectOfType<GameManager>(); }

// Three independent tests: one volume could in principle carry out more than one of them.
void destroyAIship::onTriggerEnter(const Contact& contact) {
  const std::string& tag = contact.otherTag;
  if (tag == "stopShip") retire();
  if (tag == "airing" && gamemanagerScript) gamemanagerScript->Airingsgenerator();
  if (tag == "AiLevelfinishcube" && gamemanagerScript) gamemanagerScript->LevelFailed();
}

// For good: nothing enables the driver again in this level.
void destroyAIship::retire() {
  if (auto* driver = gameObject().getComponent<WaterAITraffic>()) driver->setEnabled(false);
  if (auto* animation = gameObject().getComponentInChildren<Animator>())
    animation->setEnabled(false);
}

}  // namespace rp
