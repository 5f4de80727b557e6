#pragma once
// The Settings row that turns the ghost of the best run on and off: "ghosts" 1 or 0 in the store
// (a player who never chose races ghosts). Like the usage data switch, the chosen side shows its
// check mark and only the other side can be pressed.
#include "engine/core/reflect.h"

namespace rp {

class GhostSwitch : public Component {
  RP_COMPONENT(GhostSwitch)

 public:
  GameObject* btnGhostsOn = nullptr;
  GameObject* btnGhostsOff = nullptr;
  GameObject* checkGhostsOn = nullptr;
  GameObject* checkGhostsOff = nullptr;

  void start() override;
  void GhostsOn();
  void GhostsOff();

 private:
  void choose(bool shown);
  void show(bool shown);
};

}  // namespace rp
