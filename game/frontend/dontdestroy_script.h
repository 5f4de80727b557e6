#pragma once
// Keeps its object alive through scene loads: the boot changes scene after a fixed delay, and
// the consent dialogue on this object must outlive it. The mark is repeated every frame and
// costs nothing once set.
#include "engine/core/reflect.h"

namespace rp {

class dontdestroyScript : public Component {
  RP_COMPONENT(dontdestroyScript)

 public:
  void update() override;
};

}  // namespace rp
