#pragma once
// Brings the tutorial's highlighted HUD objects to the front one after another, behind a
// darkening background, so the player sees which paddle to press next.
#include <vector>

#include "engine/core/reflect.h"

namespace rp {

class Button;
class GameManager;

// The game manager's lesson step (`tutrlcounter`) once every step of the lesson is done.
inline constexpr int kLessonOver = 7;

class tutorial : public Component {
  RP_COMPONENT(tutorial)

 public:
  GameObject* BAckground = nullptr;      // drawn behind the highlighted object
  std::vector<GameObject*> tutorobj;     // the objects to highlight, in lesson order
  int counter = 0;                       // next index into tutorobj
  GameManager* gamngerscript = nullptr;  // found at start
  GameObject* backgroundpanel = nullptr;
  GameObject* tavrospeedtext = nullptr;  // a speed hint shown once the lesson is over
  Button* LeftBtn = nullptr;
  Button* RightBtn = nullptr;

  void start() override;

  // The argument names the paddle that was pressed; the order of tutorobj decides what comes
  // next, so it is not looked at.
  void SetIndex(GameObject* obj);
  Routine tutordisable();
};

}  // namespace rp
