#pragma once
// Sits on the paddle and writes a diagnostic line for every body the paddle strikes, for tuning
// the paddle's colliders.
#include "engine/core/reflect.h"

namespace rp {

class animscript : public Component {
  RP_COMPONENT(animscript)

 public:
  void onCollisionEnter(const Contact& contact) override;
};

}  // namespace rp
