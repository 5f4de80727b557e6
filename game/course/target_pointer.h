#pragma once
// The HUD's pointer to where the player goes next, with the distance in metres: the next ring in
// order in a checkpoint race; in a river crossing the current point the river is carrying the
// boat to, one after another; and the finish once nothing else is left. It hovers over the
// target while the target is in view and waits at the screen's edge, its arrow pointing out,
// while the target is off to one side or behind the camera.
//
// What it shows is all a player has to find the way, so the novice autopilot steers by it too:
// `currentTarget()` and the reflected fields are exactly what the pointer shows.
#include <string>
#include <vector>

#include "engine/core/reflect.h"

namespace rp {

class GameManager;
class Image;
class MinimapOverlay;
class Text;

class TargetPointer : public Component {
  RP_COMPONENT(TargetPointer)

 public:
  GameObject* target = nullptr;  // what the pointer shows now; none once the course is done
  std::string targetName;        // the target's name, "" for none
  float distance = 0;            // metres across the water from the boat to the target
  float bearing = 0;             // degrees from the boat's bow to the target, + to the right
  bool onScreen = false;         // the target is in the camera's view
  Vec2 screenPoint{0};           // the pointer's centre, canvas units from the bottom left
  std::string edge;              // "" over the target, or "left", "right", "top", "bottom"
  int currentPoint = 0;          // crossings: the current point shown (past the last: the landing)
  float pointReach = 8;          // a current point counts as reached within this many metres
  // Where the pointer may stand, in canvas units in from the screen's left and bottom edges
  // (min) and its right and top edges (max): clear of the HUD's corner buttons and top row.
  Vec2 edgeInsetMin{90, 290};
  Vec2 edgeInsetMax{230, 115};
  float hover = 0.8f;            // metres above the target's top the arrow's tip points at
  float lift = 36;               // canvas units from the pointer's centre down to the arrow's tip
  Image* arrow = nullptr;
  Text* distanceText = nullptr;
  GameObject* visual = nullptr;  // hidden while the game stands still (pause, outcome, offers)

  // The target the pointer shows, for code that steers by it; null when there is none.
  GameObject* currentTarget() const { return target; }

  void start() override;
  void lateUpdate() override;

  void FindCourse();  // looks the course up again (the boat is spawned after the HUD starts)
  void Refresh();     // chooses the target, measures it and places the pointer

 private:
  GameObject* chooseTarget();
  void measure();
  void place();
  void showLabel();
  void markMap();

  GameManager* manager_ = nullptr;
  GameObject* boat_ = nullptr;
  GameObject* drift_ = nullptr;  // the river's moving target, "Target"
  GameObject* finish_ = nullptr;
  std::vector<GameObject*> points_;  // the crossing's current points, in order
  std::vector<GameObject*> opponents_;
  MinimapOverlay* map_ = nullptr;
  GameObject* measuredTop_ = nullptr;  // the target whose height `top_` holds
  float top_ = 0;                      // metres from the target's origin up to its highest part
};

// Metres across the water (x and z) from a point to an object: with `toVolume`, to the nearest
// point of its box volume where it has one (a finish line is wide and counts wherever it is
// crossed), otherwise to its position.
float waterDistanceTo(Vec3 from, const GameObject& object, bool toVolume);
// Metres from an object's origin up to the top of the highest mesh in its hierarchy (each mesh
// taken as a unit shape under its scale), hidden parts included; 0 for none.
float heightOf(const GameObject& object);

}  // namespace rp
