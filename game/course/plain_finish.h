#pragma once
// `finishScript`, the finish line of a level where only the player's arrival matters: the player
// crossing it completes the level; opponents and everything else pass unnoticed.
#include "engine/core/reflect.h"

namespace rp {

class GameManager;

class finishScript : public Component {
  RP_COMPONENT(finishScript)

 public:
  GameManager* gamemanagerScript = nullptr;

  void onTriggerEnter(const Contact& contact) override;
};

}  // namespace rp
