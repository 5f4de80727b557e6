#pragma once
// Marks a widget that a script moves over the 3-D view, such as a pointer hovering over the next
// target: where it is depends on the game, not on the layout, so the layout check leaves it and
// what it holds out.
#include "engine/core/reflect.h"

namespace rp {

class FollowsWorld : public Component {
  RP_COMPONENT(FollowsWorld)
};

}  // namespace rp
