#pragma once
// A small top-down map in a corner of the HUD, centred on the object it follows (the player's
// boat), north (+z) up. It draws while its object is active, so the game hides the map by
// hiding the overlay's root object: the object this component sits on, which scenes tag so the
// level can find it. With a RectTransform below a canvas it takes the largest square inside its
// rectangle; without one it sits in a corner of the screen by `anchor`, `size` and `margin`.
#include <string>

#include "engine/core/color.h"
#include "engine/core/reflect.h"

namespace rp {

class MinimapOverlay : public Component {
  RP_COMPONENT(MinimapOverlay)

 public:
  GameObject* target = nullptr;
  float viewRadius = 45;  // world units from the centre to the map's edge
  float size = 210;       // on-screen side, in pixels of a 720-high screen
  Vec2 anchor{1, 1};      // the screen corner it sits in: (1, 1) is the top right
  float margin = 18;      // from the screen edges, same units as `size`
  Color frameColor{1, 1, 1, 0.9f};
  Color markerColor{1, 0.85f, 0.1f, 1};

  // Follows this object from now on.
  void SetTarget(GameObject* object) { target = object; }

  // Where the map goes on a screen of this size (window coordinates, origin bottom left):
  // x, y of the lower left corner and the side.
  Vec3 screenSquare(Vec2 screen) const;
};

}  // namespace rp
