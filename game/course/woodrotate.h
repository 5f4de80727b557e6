#pragma once
// Rolls a drifting log about its own length (the local x axis) at a steady 10 degrees per second
// of game time, so the roll follows the log's heading and stops when the game is paused.
#include <limits>

#include "engine/core/reflect.h"

namespace rp {

class woodrotate : public Component {
  RP_COMPONENT(woodrotate)

 public:
  void update() override;

 private:
  // A frame's roll, kept while the frames are as long as the last one (most are).
  float rollFor_ = std::numeric_limits<float>::quiet_NaN();
  Quat roll_{1, 0, 0, 0};
};

}  // namespace rp
