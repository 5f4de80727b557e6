#pragma once
// Picks a camera's far viewing distance once, by the device's memory: devices with 1 GB or less
// draw a shorter stretch of river.
#include "engine/core/reflect.h"

namespace rp {

class CameraFarScript : public Component {
  RP_COMPONENT(CameraFarScript)

 public:
  float SetMaxFar = 500;  // more than 1024 MB
  float SetMinFar = 300;  // 1024 MB or less

  void start() override;
};

}  // namespace rp
