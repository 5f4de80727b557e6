#pragma once
// Makes the image of its object blink: hidden for half a second, shown for half a second, over
// and over, starting hidden each time the object is activated.
#include "engine/core/reflect.h"

namespace rp {

class blinkscript : public Component {
  RP_COMPONENT(blinkscript)

 public:
  static constexpr float kHalfCycle = 0.5f;

  void onEnable() override;
  Routine blink();

 private:
  void showImage(bool shown);
};

}  // namespace rp
