#pragma once
// Slides the texture of a surface (a river, a waterfall) at a steady rate. The offset follows
// the game clock rather than adding up, so a paused game freezes the water, and a surface that
// an activation trigger switches back on jumps to where the clock has moved on.
#include "engine/core/reflect.h"

namespace rp {

class ScrollingTextures : public Component {
  RP_COMPONENT(ScrollingTextures)

 public:
  float horizontalScrollSpeed = 0.25f;  // texture offset gained per second of game clock
  float verticalScrollSpeed = 0.25f;
  bool scroll = true;  // runtime state: an activation trigger flips it

  void fixedUpdate() override;

  // Called by the scene's activation triggers by this name.
  void DoActivateTrigger() { scroll = !scroll; }
};

}  // namespace rp
