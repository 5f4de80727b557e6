#pragma once
// Turns this frame's pointer and touch changes (from Input) into widget events. A press goes to
// the topmost widget under it that takes presses, in the drawing order read backwards
// (engine/ui/draw_order.h), so an open panel stops every press that misses it. Only active objects with an enabled graphic that is a
// raycast target are hit; a hit inside a Button or Slider belongs to that selectable, and one
// that is not interactable lets the press through to what lies beneath. Every enabled component
// on the pressed object hears the press, each drag of that pointer and its release; Buttons and
// Sliders also hear a click when the release lands on the same object. Each pointer and finger
// is followed on its own, so two paddles can be held at once.
//
// Scenarios and tests press widgets through the same path: pressWidget puts a finger down at the
// widget's centre, to be routed on the next frame like a real one, so a widget covering it takes
// the press instead.
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/service.h"

namespace rp {

class Canvas;
class GameObject;
class Runtime;

class EventSystem : public Service {
 public:
  static EventSystem& of(Runtime& rt);
  explicit EventSystem(Runtime& rt);

  // Injected presses and releases. Without a pointer id, the lowest free finger is used and
  // remembered for the release. False, with a log line, when the object is not on a canvas or
  // is not held by an injected press.
  bool pressWidget(GameObject& widget);
  bool pressWidget(GameObject& widget, int pointerId);
  bool releaseWidget(GameObject& widget);
  bool releaseWidget(GameObject& widget, int pointerId);
  bool clickWidget(GameObject& widget);  // a press and a release, both on the next frame
  // Drags: the pointer holding the widget moves to the widget's centre plus `offset` (screen
  // pixels) on the next frame, or is lifted there. False, with a log line, when it holds none.
  bool dragWidget(GameObject& widget, int pointerId, Vec2 offset);
  bool releaseWidget(GameObject& widget, int pointerId, Vec2 offset);
  // The lowest finger that is neither down nor held by an injected press.
  int freeFinger() const;

  // The object a press at this screen point would go to; null when it would reach no widget.
  GameObject* pick(Vec2 screenPoint) const;
  // When a modal panel opens: the number of this frame. Panels opened in one frame stack in
  // their drawing order.
  uint64_t stampOpening() const;
  // The object pointer `pointerId` pressed, while it is down.
  GameObject* pressedBy(int pointerId) const;

  // Bookkeeping, called by canvases and widgets.
  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);
  void forget(GameObject& object);  // the object or one of its widgets is going away

  void beginFrame() override;

 private:
  struct Pointer {
    GameObject* target = nullptr;
    Vec2 pressPosition{0};  // screen pixels
    Vec2 lastPosition{0};
  };

  void pointerDown(int id, Vec2 at);
  void pointerMove(int id, Vec2 at);
  void pointerUp(int id, Vec2 at);

  Runtime& rt_;
  std::vector<Canvas*> canvases_;  // in the order they were switched on
  std::map<int, Pointer> pointers_;
  std::vector<std::pair<GameObject*, int>> injected_;  // widget and the finger pressing it
  uint64_t frames_ = 0;
};

}  // namespace rp
