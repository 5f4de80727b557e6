#pragma once
// A pointer or touch as the UI event system hands it to components on a widget's object.
#include "engine/core/math.h"

namespace rp {

struct PointerEvent {
  int pointerId = 0;    // -1 for the mouse, the finger id for touches
  Vec2 position{0};     // canvas pixels, origin at the bottom left
  Vec2 delta{0};        // movement since the previous event of this pointer
  Vec2 pressPosition{0};
};

}  // namespace rp
