/*
 * Routes pointer changes from Input to widgets. On each beginFrame a press picks its target by
 * walking the drawing order backwards, and that target is kept per pointer, so later moves and the
 * release go to it wherever the pointer is by then. The widget calls (press, drag, release, click)
 * feed Input instead of calling handlers, so simulated presses take the same route as real ones;
 * `injected_` remembers which widget each of them was meant for.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <memory>

#include "engine/core/pointer_event.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_layout.h"

namespace rp {
namespace {

bool hearing(const Component& c) { return c.isActiveAndEnabled() && !c.destroyed(); }

bool catchesPresses(const GameObject& object) {
  for (const auto& c : object.components()) {
    auto* g = dynamic_cast<const Graphic*>(c.get());
    if (g && g->raycastTarget && hearing(*g)) return true;
  }
  return false;
}

Selectable* selectableOn(const GameObject& object) {
  for (const auto& c : object.components()) {
    auto* s = dynamic_cast<Selectable*>(c.get());
    if (s && hearing(*s)) return s;
  }
  return nullptr;
}

// The object a hit on `hit` is for: the nearest Button or Slider around it, or the hit object.
// Null when that selectable is not interactable, so the press falls through.
GameObject* receiverOf(GameObject& hit, const GameObject& canvasObject) {
  for (GameObject* o = &hit; o; o = o->parent()) {
    if (Selectable* s = selectableOn(*o)) return s->interactable ? o : nullptr;
    if (o == &canvasObject) break;
  }
  // With no selectable around it, a plain graphic takes the press itself and so shields what lies
  // under it.
  return &hit;
}

// Runs `fn` on every component of the object that is switched on; an index loop, because a
// handler may add components.
template <class Fn>
void tellEach(GameObject& object, Fn&& fn) {
  const auto& list = object.components();
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i].get();
    if (hearing(*c)) fn(*c);
  }
}

// Lifts a pointer wherever it last was.
void lift(Input& input, int id, Vec2 at) {
  if (id == kMousePointer) {
    input.moveMouse(at);
    input.releaseMouse(0);
  } else {
    input.touchUp(id, at);
  }
}

PointerEvent canvasEvent(const GameObject& target, int id, Vec2 at, Vec2 delta, Vec2 pressedAt) {
  // Handlers get canvas units: at a scale of 2, screen point (200, 100) arrives as (100, 50). Off
  // a canvas the scale is 1.
  Canvas* canvas = rootCanvasOf(target);
  float s = canvas ? canvas->scaleFactor() : 1;
  return {id, at / s, delta / s, pressedAt / s};
}

}  // namespace

EventSystem& EventSystem::of(Runtime& rt) {
  if (auto* s = rt.service<EventSystem>()) return *s;
  return rt.addService(std::make_unique<EventSystem>(rt));
}

// Input runs its frame first, since this service is added after it.
EventSystem::EventSystem(Runtime& rt) : rt_(rt) { Input::of(rt); }

void EventSystem::addCanvas(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
    canvases_.push_back(&canvas);
}

void EventSystem::removeCanvas(Canvas& canvas) {
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
}

GameObject* EventSystem::pick(Vec2 screenPoint) const {
  // Topmost first: the drawing order read backwards.
  std::vector<DrawItem> order = uiDrawOrder(rt_);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if (!hearing(*it->canvas)) continue;
    Vec2 p = screenPoint / it->canvas->scaleFactor();
    if (!it->rect.contains(p)) continue;
    // The panel's own widgets come after its backdrop in the drawing order, so this backward walk
    // has already tried them.
    if (it->backdrop) return nullptr;  // an open panel stops everything under it
    if (!catchesPresses(*it->object)) continue;
    if (GameObject* receiver = receiverOf(*it->object, it->canvas->gameObject())) return receiver;
  }
  return nullptr;
}

// Counts beginFrame calls, so two calls within one frame return the same number.
uint64_t EventSystem::stampOpening() const { return frames_; }

// Null both for a pointer that is not down and for one whose press hit nothing.
GameObject* EventSystem::pressedBy(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : it->second.target;
}

void EventSystem::beginFrame() {
  ++frames_;
  const Input* input = rt_.service<Input>();
  if (!input) return;
  const auto& changes = input->pointerChanges();
  // A handler may call back into Input and lengthen this list, hence the index, the size read anew
  // each turn and the copied change.
  for (size_t i = 0; i < changes.size(); ++i) {
    PointerChange c = changes[i];
    if (c.action == PointerAction::Down)
      pointerDown(c.pointerId, c.position);
    else if (c.action == PointerAction::Move)
      pointerMove(c.pointerId, c.position);
    else
      pointerUp(c.pointerId, c.position);
  }
}

void EventSystem::pointerDown(int id, Vec2 at) {
  GameObject* target = pick(at);
  // Stored even without a target, so a press that began on nothing stays on nothing when it slides
  // over a button. It is stored before the handlers run, so pressedBy already answers inside them.
  pointers_[id] = {target, at, at};
  if (!target) return;
  PointerEvent e = canvasEvent(*target, id, at, Vec2(0), at);
  tellEach(*target, [&](Component& c) { c.onPointerDown(e); });
}

void EventSystem::pointerMove(int id, Vec2 at) {
  auto it = pointers_.find(id);
  // A pointer that is not pressed, such as a hovering mouse, has no entry and sends no drags.
  if (it == pointers_.end()) return;
  Vec2 delta = at - it->second.lastPosition;
  it->second.lastPosition = at;
  GameObject* target = it->second.target;
  if (!target || (delta.x == 0 && delta.y == 0)) return;
  PointerEvent e = canvasEvent(*target, id, at, delta, it->second.pressPosition);
  tellEach(*target, [&](Component& c) { c.onDrag(e); });
}

void EventSystem::pointerUp(int id, Vec2 at) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  // The entry is copied and erased first, so during the release handlers pressedBy no longer
  // reports this pointer.
  Pointer p = it->second;
  pointers_.erase(it);
  if (!p.target) return;
  // What lies under the release is decided before the release handlers change anything.
  GameObject* over = pick(at);
  PointerEvent e = canvasEvent(*p.target, id, at, at - p.lastPosition, p.pressPosition);
  tellEach(*p.target, [&](Component& c) { c.onPointerUp(e); });
  // The release goes to the target wherever the pointer lifts, but a click needs it to lift over
  // the same target, and a release handler may have destroyed that.
  if (over != p.target || p.target->destroyed()) return;
  tellEach(*p.target, [&](Component& c) {
    if (auto* s = dynamic_cast<Selectable*>(&c)) s->onPointerClick(e);
  });
}

// Pointers on the object keep their entries but lose their target, so their remaining moves and
// release reach nobody.
void EventSystem::forget(GameObject& object) {
  for (auto& [id, p] : pointers_)
    if (p.target == &object) p.target = nullptr;
  Input* input = rt_.service<Input>();
  for (auto it = injected_.begin(); it != injected_.end();) {
    if (it->first != &object) {
      ++it;
      continue;
    }
    // Lift the finger a scenario left on a widget that is going away.
    if (input) lift(*input, it->second, input->pointerPosition(it->second).value_or(Vec2(0)));
    it = injected_.erase(it);
  }
}

// Refuses a second press on the same widget; the overload that takes a pointer id does not, which
// lets several fingers hold one widget.
bool EventSystem::pressWidget(GameObject& widget) {
  for (auto& [w, id] : injected_) {
    if (w != &widget) continue;
    rt_.log().warn("cannot press " + widget.path() + ": it is already pressed");
    return false;
  }
  return pressWidget(widget, freeFinger());
}

// Finds the lowest id that is neither down in Input nor held by an injected press: with 0 down and
// 1 injected, it gives 2.
int EventSystem::freeFinger() const {
  const Input* input = rt_.service<Input>();
  int id = 0;
  auto taken = [&](int f) {
    return (input && input->pointerDown(f)) ||
           std::any_of(injected_.begin(), injected_.end(), [&](auto& i) { return i.second == f; });
  };
  while (taken(id)) ++id;
  return id;
}

// The press goes to the widget's centre, where pick later decides who gets it. True therefore
// means the press was sent, not that this widget received it: another one covering the centre
// would take it.
bool EventSystem::pressWidget(GameObject& widget, int pointerId) {
  auto rect = widgetScreenRect(widget);
  if (!rect) {
    rt_.log().warn("cannot press " + widget.path() + ": it is not on a canvas");
    return false;
  }
  Input& input = Input::of(rt_);
  if (pointerId == kMousePointer) {
    input.moveMouse(rect->center());
    input.pressMouse(0);
  } else {
    input.touchDown(pointerId, rect->center());
  }
  injected_.emplace_back(&widget, pointerId);
  return true;
}

bool EventSystem::releaseWidget(GameObject& widget) {
  for (auto& [w, id] : injected_)
    if (w == &widget) return releaseWidget(widget, id);
  rt_.log().warn("cannot release " + widget.path() + ": it was not pressed");
  return false;
}

bool EventSystem::releaseWidget(GameObject& widget, int pointerId) {
  return releaseWidget(widget, pointerId, Vec2(0));
}

// The offset counts from the widget's centre as it is now, in screen units, and does not add up:
// passing (10, 0) twice leaves the pointer 10 to the right of a widget that stays put.
bool EventSystem::dragWidget(GameObject& widget, int pointerId, Vec2 offset) {
  Input& input = Input::of(rt_);
  auto rect = widgetScreenRect(widget);
  if (!rect || std::find(injected_.begin(), injected_.end(), std::pair(&widget, pointerId)) == injected_.end()) {
    rt_.log().warn("cannot drag " + widget.path() + ": it is not pressed on a canvas");
    return false;
  }
  if (pointerId == kMousePointer) {
    input.moveMouse(rect->center() + offset);
  } else {
    input.touchMove(pointerId, rect->center() + offset);
  }
  return true;
}

bool EventSystem::releaseWidget(GameObject& widget, int pointerId, Vec2 offset) {
  Input& input = Input::of(rt_);
  auto entry = std::find(injected_.begin(), injected_.end(), std::pair(&widget, pointerId));
  // A pointer that is down without an injected entry is accepted too.
  bool pressed = entry != injected_.end() || input.pointerDown(pointerId);
  if (!pressed) {
    rt_.log().warn("cannot release " + widget.path() + ": it was not pressed");
    return false;
  }
  if (entry != injected_.end()) injected_.erase(entry);
  // Lift over the widget's centre as it is now: one that moved away meanwhile gets its release
  // but no click.
  auto rect = widgetScreenRect(widget);
  // A widget no longer on a canvas has no centre, so the pointer lifts where it last was.
  Vec2 at = rect ? rect->center() + offset : input.pointerPosition(pointerId).value_or(Vec2(0));
  lift(input, pointerId, at);
  return true;
}

bool EventSystem::clickWidget(GameObject& widget) {
  // The release is skipped when the press was refused, so a press already held on the widget is
  // not lifted by mistake.
  return pressWidget(widget) && releaseWidget(widget);
}

}  // namespace rp
