#pragma once
// Pins the two paddle-splash anchors to their marker objects every frame, so the splashes show
// where the paddle blades dip in. Only positions follow; the anchors keep their own rotation.
#include "engine/core/reflect.h"

namespace rp {

class cubeposition : public Component {
  RP_COMPONENT(cubeposition)

 public:
  GameObject* leftsplash = nullptr;
  GameObject* rightsplash = nullptr;
  GameObject* leftsplashcube = nullptr;
  GameObject* rightsplashcube = nullptr;

  void update() override;
};

}  // namespace rp
