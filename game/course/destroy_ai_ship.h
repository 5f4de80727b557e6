#pragma once
// `destroyAIship`, beside every opponent's `WaterAITraffic`: answers the volumes laid out for the
// opponents. A "stopShip" volume retires the boat, an "airing" advances the opponents' rings and
// an "AiLevelfinishcube" means an opponent reached the end: the player has lost.
#include "engine/core/reflect.h"

namespace rp {

class Animator;
class GameManager;

class destroyAIship : public Component {
  RP_COMPONENT(destroyAIship)

 public:
  GameManager* gamemanagerScript = nullptr;  // found at start
  Animator* AiAnimator = nullptr;            // enabled by the race start with the release

  void start() override;
  void onTriggerEnter(const Contact& contact) override;

 private:
  void retire();
};

}  // namespace rp
