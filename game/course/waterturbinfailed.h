#pragma once
// `waterturbinfailed`, a hazard volume: the player's boat entering it fails the level.
#include "engine/core/reflect.h"

namespace rp {

class GameManager;

class waterturbinfailed : public Component {
  RP_COMPONENT(waterturbinfailed)

 public:
  GameManager* gamemanagerScript = nullptr;  // found at start

  void start() override;
  void onTriggerEnter(const Contact& contact) override;
};

}  // namespace rp
