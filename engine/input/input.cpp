/*
 * Turns queued events into the frame's input state: beginFrame clears what lasted only for the
 * previous frame, then applies the queue in order. Feeding calls only append to that queue, apart
 * from setWindowSize, which takes effect at once. Held keys, buttons and live touches carry over
 * from frame to frame, while edges, the mouse delta and changes_ start afresh. touches_ and
 * reported_ are parallel, so code that adds or drops an entry in one must do the same in the
 * other.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <memory>

#include "engine/core/runtime.h"

namespace rp {

Input& Input::of(Runtime& rt) {
  if (auto* s = rt.service<Input>()) return *s;
  return rt.addService(std::make_unique<Input>(rt));
}

Input::Input(Runtime& rt) : rt_(rt) {}

// Keyboard and pad states are stored apart and merged here, so a key stays held until its last
// source lets go: with the left arrow and DpadLeft both down, releasing one leaves Key::Left held.
bool Input::held(Key k) const {
  if (!valid(k)) return false;
  if (keyboard_[size_t(k)]) return true;
  for (int b = 0; b < kPadButtonCount; ++b)
    if (pad_[size_t(b)] && keyForPadButton(PadButton(b)) == k) return true;
  return false;
}

float Input::axis(std::string_view name) {
  // Mouse axes read 0.1 per pixel, the scale the garage camera's speeds were tuned for.
  if (name == "Mouse X") return mouseDelta_.x * 0.1f;
  if (name == "Mouse Y") return mouseDelta_.y * 0.1f;
  // The insert succeeds only for a new name, so an unknown axis read every frame warns once.
  if (unknownAxes_.insert(std::string(name)).second)
    rt_.log().warn("input: no axis named \"" + std::string(name) + "\"; it reads 0");
  return 0;
}

bool Input::pointerDown(int pointerId) const {
  if (pointerId == kMousePointer) return buttonHeld_[0];
  return std::any_of(touches_.begin(), touches_.end(), [&](const Touch& t) {
    return t.fingerId == pointerId && t.phase != TouchPhase::Ended;
  });
}

std::optional<Vec2> Input::pointerPosition(int pointerId) const {
  if (pointerId == kMousePointer) return mouse_;
  // A finger lifted this frame may share its id with one that just went down: the live one wins.
  const Touch* found = nullptr;
  for (const Touch& t : touches_)
    if (t.fingerId == pointerId && (!found || t.phase != TouchPhase::Ended)) found = &t;
  if (!found) return std::nullopt;
  return found->position;
}

void Input::setWindowSize(Vec2 size) {
  // A size below 1 on either side is ignored and the previous one stays.
  if (size.x >= 1 && size.y >= 1) window_ = size;
}

void Input::setPadButton(PadButton b, bool down) {
  // The value is used later as an index into pad_, and Count is one past its end.
  if (b >= PadButton::Count) return;
  queue({Event::Kind::Pad, keyForPadButton(b), down, int(b)});
}

void Input::moveMouse(Vec2 position) {
  queue({Event::Kind::MouseMove, Key::Unknown, false, 0, position});
}

void Input::touchDown(int fingerId, Vec2 position) {
  queue({Event::Kind::TouchDown, Key::Unknown, true, fingerId, position});
}

void Input::touchMove(int fingerId, Vec2 position) {
  queue({Event::Kind::TouchMove, Key::Unknown, true, fingerId, position});
}

void Input::touchUp(int fingerId, Vec2 position) {
  queue({Event::Kind::TouchUp, Key::Unknown, false, fingerId, position});
}

void Input::beginFrame() {
  startFrame();
  applied_.clear();
  // Leaves queue_ empty, so events fed while the frame runs wait for the next one, and applied_
  // stays readable until then.
  applied_.swap(queue_);
  for (const Event& e : applied_) apply(e);
}

void Input::startFrame() {
  down_.fill(false);
  up_.fill(false);
  buttonDown_.fill(false);
  buttonUp_.fill(false);
  mouseDelta_ = Vec2(0);
  changes_.clear();
  // Lifted touches were reported once; the rest stand still until they move.
  size_t keep = 0;
  for (size_t i = 0; i < touches_.size(); ++i) {
    if (touches_[i].phase == TouchPhase::Ended) continue;
    // Compacts in place: keep never passes i, so no unread touch is overwritten and the order in
    // which fingers went down survives.
    touches_[keep] = touches_[i];
    touches_[keep].phase = TouchPhase::Stationary;
    touches_[keep].deltaPosition = Vec2(0);
    reported_[keep] = touches_[i].position;
    ++keep;
  }
  touches_.resize(keep);
  reported_.resize(keep);
}

void Input::apply(const Event& e) {
  switch (e.kind) {
    case Event::Kind::Key:
      return applyKey(e.key, true, e.down, -1);
    case Event::Kind::Pad:
      return applyKey(e.key, false, e.down, e.index);
    case Event::Kind::Button:
      return applyButton(e.index, e.down);
    case Event::Kind::MouseMove:
      return applyMouseMove(e.position);
    case Event::Kind::TouchDown:
    case Event::Kind::TouchMove:
    case Event::Kind::TouchUp:
      return applyTouch(e);
    case Event::Kind::ReleaseAll:
      return applyReleaseAll();
  }
}

void Input::applyKey(Key k, bool keyboard, bool down, int pad) {
  // Edges come from comparing the merged state before and after the change, so a second source
  // pressing a held key gives no new keyDown. An invalid key is never held, which keeps it from
  // indexing down_ or up_.
  bool before = held(k);
  if (keyboard) {
    if (valid(k)) keyboard_[size_t(k)] = down;
  } else {
    pad_[size_t(pad)] = down;
  }
  bool after = held(k);
  if (!before && after) down_[size_t(k)] = true;
  if (before && !after) up_[size_t(k)] = true;
}

void Input::applyButton(int button, bool down) {
  if (!validButton(button)) return;
  auto b = size_t(button);
  // A repeated press or release is dropped, so the UI sees no second Down. applyReleaseAll counts
  // on this when it releases every button, held or not.
  if (buttonHeld_[b] == down) return;
  buttonHeld_[b] = down;
  (down ? buttonDown_ : buttonUp_)[b] = true;
  if (button == 0) addChange(kMousePointer, down ? PointerAction::Down : PointerAction::Up, mouse_);
}

void Input::applyMouseMove(Vec2 position) {
  // Adds up over the frame: moves from x 100 to 110 to 125 leave a delta of 25.
  mouseDelta_ += position - mouse_;
  mouse_ = position;
  if (buttonHeld_[0]) addChange(kMousePointer, PointerAction::Move, position);
}

Touch* Input::findTouch(int fingerId) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId && t.phase != TouchPhase::Ended) return &t;
  return nullptr;
}

void Input::applyTouch(const Event& e) {
  Touch* t = findTouch(e.index);
  if (e.kind == Event::Kind::TouchDown) {
    // The earlier touch is ended first, so at most one live entry has a given finger id, which
    // findTouch relies on.
    if (t) {
      rt_.log().warn("input: finger " + std::to_string(e.index) + " went down twice");
      applyTouch({Event::Kind::TouchUp, Key::Unknown, false, e.index, t->position});
    }
    touches_.push_back({e.index, e.position, Vec2(0), TouchPhase::Began});
    reported_.push_back(e.position);
    addChange(e.index, PointerAction::Down, e.position);
    return;
  }
  if (!t) return;  // a lift or move of a finger we never saw go down
  size_t i = size_t(t - touches_.data());
  t->position = e.position;
  // Measured from the start of the frame, not from the last event: moves from x 10 to 14 to 20
  // give 4, then 10.
  t->deltaPosition = e.position - reported_[i];
  if (e.kind == Event::Kind::TouchUp) {
    t->phase = TouchPhase::Ended;
    addChange(e.index, PointerAction::Up, e.position);
  } else {
    // A finger that lands and moves in one frame still reads Began, so its start is not hidden.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    addChange(e.index, PointerAction::Move, e.position);
  }
}

void Input::applyReleaseAll() {
  for (int k = 1; k < kKeyCount; ++k) {
    // held also looks at pad_, so the pad is reset only after this loop; otherwise keys held by a
    // pad button would get no keyUp.
    if (!held(Key(k))) continue;
    keyboard_[size_t(k)] = false;
    up_[size_t(k)] = true;
  }
  pad_.reset();
  for (int b = 0; b < kMouseButtonCount; ++b) applyButton(b, false);
  for (size_t i = 0; i < touches_.size(); ++i) {
    Touch& t = touches_[i];
    if (t.phase == TouchPhase::Ended) continue;
    t.phase = TouchPhase::Ended;
    addChange(t.fingerId, PointerAction::Up, t.position);
  }
}

void Input::addChange(int pointerId, PointerAction action, Vec2 position) {
  // Many moves of one pointer in a row are one move to where it ended up.
  if (action == PointerAction::Move && !changes_.empty() &&
      changes_.back().pointerId == pointerId && changes_.back().action == PointerAction::Move) {
    changes_.back().position = position;
    return;
  }
  changes_.push_back({pointerId, action, position});
}

}  // namespace rp
