#pragma once
// Whether the player is dragging a garage camera. The flag is one for the whole app, so it
// lives with the runtime rather than in any one camera.
#include "engine/core/service.h"

namespace rp {

class Runtime;

class GarageDrag : public Service {
 public:
  static GarageDrag& of(Runtime& rt);
  bool dragging = false;
};

}  // namespace rp
