#pragma once
// A keyboard kick: an arrow key going down nudges its object's rigid body forward.
#include "engine/core/reflect.h"

namespace rp {

class Rigidbody;

class playerscript : public Component {
  RP_COMPONENT(playerscript)

 public:
  Rigidbody* RB = nullptr;

  void start() override;
  void fixedUpdate() override;
};

}  // namespace rp
