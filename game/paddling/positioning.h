#pragma once
// Where the rower's wrists and the paddle model are, for the rower's rig.
#include "engine/core/reflect.h"

namespace rp {

class positioning : public Component {
  RP_COMPONENT(positioning)

 public:
  GameObject* LeftWrist = nullptr;
  GameObject* RightWrist = nullptr;
  GameObject* Padle = nullptr;
};

}  // namespace rp
