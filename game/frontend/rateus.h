#pragma once
// The rate-us prompt of the level-complete screen: rating sends the player to the store page
// and ends the prompt for good; "later" only hides it until a later completion.
#include "engine/core/reflect.h"

namespace rp {

class rateus : public Component {
  RP_COMPONENT(rateus)

 public:
  void Rateus();
  void Later_Rate();
};

}  // namespace rp
