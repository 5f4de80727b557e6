#pragma once
// A small top-down map in a corner of the HUD, centred on the object it follows (the player's
// boat) and turned so that the boat's heading is up, as the chase camera sees the course: the
// boat is an arrow in the middle, and what lies to its left on the water lies to the left on the
// map. Without an object to follow it follows the object tagged "player". The game pins marks
// on it every frame (rings, the finish, opponents, the next target); a mark beyond the map's
// edge that asks to stay in sight waits on the edge in its direction. It draws while its object
// is active, so the game hides the map by hiding the overlay's root object: the object this
// component sits on, which scenes tag so the level can find it. With a RectTransform below a
// canvas it takes the largest square inside its rectangle; without one it sits in a corner of
// the screen by `anchor`, `size` and `margin`.
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/reflect.h"

namespace rp {

struct MapMark {
  Vec3 position{0};
  Color color{1, 1, 1, 1};
  float radius = 5;        // pixels of a 720-high screen
  bool outlined = false;   // a white ring around it: the next target
  bool keepInSight = false;  // beyond the map's edge it waits on the edge
};

class MinimapOverlay : public Component {
  RP_COMPONENT(MinimapOverlay)

 public:
  GameObject* target = nullptr;
  float viewRadius = 80;  // world units from the centre to the map's edge
  float size = 210;       // on-screen side, in pixels of a 720-high screen
  Vec2 anchor{1, 1};      // the screen corner it sits in: (1, 1) is the top right
  float margin = 18;      // from the screen edges, same units as `size`
  Color frameColor{1, 1, 1, 0.9f};
  Color markerColor{1, 0.85f, 0.1f, 1};
  float heading = 0;      // degrees: the world direction shown as up (0 is +z), eased after the boat
  float headingEase = 4;  // how quickly the map turns after the boat, per second

  std::vector<MapMark> marks;  // set by the game each frame

  // Follows this object from now on.
  void SetTarget(GameObject* object) { target = object; }
  // What the map is centred on: the target, or the player's boat when none was given.
  GameObject* followed() const;

  void lateUpdate() override;

  // Where the map goes on a screen of this size (window coordinates, origin bottom left):
  // x, y of the lower left corner and the side.
  Vec3 screenSquare(Vec2 screen) const;
  // A world point on the map drawn in `square`, and whether it lies within the map.
  Vec2 mapPoint(Vec3 world, Vec3 square, bool& within) const;
  // The map's centre in the world and its turn: the view the top-down camera takes.
  Vec3 centre() const;

 private:
  GameObject* player_ = nullptr;
};

}  // namespace rp
