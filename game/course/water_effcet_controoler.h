#pragma once
// Shows the fast-water effect while the player's boat rushes forward and the calm-water effect
// the rest of the time, following the fast-water flag every physics step.
#include "engine/core/reflect.h"

namespace rp {

class WaterEffcetControoler : public Component {
  RP_COMPONENT(WaterEffcetControoler)

 public:
  GameObject* Speedparticles = nullptr;  // shown while the boat moves forward fast
  GameObject* Stopparticles = nullptr;   // shown while it rests or goes slowly

  void start() override;
  void fixedUpdate() override;

  // For a scene's animation event: brings the calm-water effect back.
  void Delay();
};

}  // namespace rp
