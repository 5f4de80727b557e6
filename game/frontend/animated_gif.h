#pragma once
// A flip-book on a rendered object: its own material's texture steps through `frames` at
// `framesPerSecond`, following the game clock, so every flip-book of the same speed and length
// shows the same frame at the same time.
#include <string>
#include <vector>

#include "engine/core/reflect.h"

namespace rp {

class AnimatedGIF : public Component {
  RP_COMPONENT(AnimatedGIF)

 public:
  std::vector<std::string> frames;  // texture names, in playing order
  int framesPerSecond = 10;

  void lateUpdate() override;
};

// The frame shown at `seconds` of game time.
size_t flipBookFrame(double seconds, int framesPerSecond, size_t frameCount);

}  // namespace rp
