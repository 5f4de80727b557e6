#pragma once
// The level's three drift target points; the trigger volumes along the river move the boat's
// target onto them one after another.
#include <vector>

#include "engine/core/reflect.h"

namespace rp {

class GameManager;
class boat;

class Player : public Component {
  RP_COMPONENT(Player)

 public:
  GameObject* target1 = nullptr;
  GameObject* target2 = nullptr;
  GameObject* target3 = nullptr;
  float Speed = 0;
  bool moveplayer = false;
  GameManager* gamemanagerScript = nullptr;
  std::vector<GameObject*> Targetss;
  int targetcounter = 0;
  ::rp::boat* boatscript = nullptr;

  void start() override;
  void targetasign() {}
};

}  // namespace rp
