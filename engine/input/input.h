#pragma once
// The player's input for this frame: keys and gamepad buttons, the mouse, touches and the
// pointer presses the UI event system routes. The window's event pump (sdl_input.h), headless
// scenarios and tests all feed it the same way: events queue up and take effect together at the
// start of the next frame, so a press and a release that land inside one frame are both reported.
//
// Positions are screen pixels with the origin at the bottom left and y up.
#include <array>
#include <bitset>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/service.h"
#include "engine/input/key.h"

namespace rp {

class Runtime;

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  Vec2 position{0};
  Vec2 deltaPosition{0};  // movement since the previous frame reported this touch
  TouchPhase phase = TouchPhase::Began;
};

enum class PointerAction : uint8_t { Down, Move, Up };

// One step of a pointer in this frame, in the order it happened: touches by finger id and the
// left mouse button as pointer kMousePointer. Only moves while down are listed.
struct PointerChange {
  int pointerId = 0;
  PointerAction action = PointerAction::Down;
  Vec2 position{0};
};

inline constexpr int kMousePointer = -1;
inline constexpr int kMouseButtonCount = 3;  // 0 left, 1 right, 2 middle

class Input : public Service {
 public:
  static Input& of(Runtime& rt);
  explicit Input(Runtime& rt);

  // Keys (gamepad buttons included through keyForPadButton).
  bool key(Key k) const { return held(k); }
  bool keyDown(Key k) const { return valid(k) && down_[size_t(k)]; }
  bool keyUp(Key k) const { return valid(k) && up_[size_t(k)]; }
  bool key(std::string_view name) const { return key(keyFromName(name)); }
  bool keyDown(std::string_view name) const { return keyDown(keyFromName(name)); }
  bool keyUp(std::string_view name) const { return keyUp(keyFromName(name)); }
  bool padButton(PadButton b) const { return b < PadButton::Count && pad_[size_t(b)]; }

  // Mouse.
  Vec2 mousePosition() const { return mouse_; }
  Vec2 mouseDelta() const { return mouseDelta_; }
  bool mouseButton(int b) const { return validButton(b) && buttonHeld_[size_t(b)]; }
  bool mouseButtonDown(int b) const { return validButton(b) && buttonDown_[size_t(b)]; }
  bool mouseButtonUp(int b) const { return validButton(b) && buttonUp_[size_t(b)]; }
  // "Mouse X" and "Mouse Y": this frame's mouse movement, 0.1 per pixel, up positive.
  float axis(std::string_view name);

  // Touches: the ones down this frame and the ones lifted this frame (phase Ended), in the
  // order they went down.
  int touchCount() const { return int(touches_.size()); }
  const Touch& touch(int index) const { return touches_.at(size_t(index)); }
  const std::vector<Touch>& touches() const { return touches_; }

  // Pointers for the UI.
  const std::vector<PointerChange>& pointerChanges() const { return changes_; }
  bool pointerDown(int pointerId) const;
  std::optional<Vec2> pointerPosition(int pointerId) const;

  // The window. Without one (headless) the screen is 1280 x 720 and canvases keep their
  // reference size.
  void setWindowSize(Vec2 size);
  bool hasWindow() const { return window_.has_value(); }
  Vec2 screenSize() const { return window_ ? *window_ : Vec2(1280, 720); }

  // Feeding, applied at the start of the next frame in the order given.
  void pressKey(Key k) { queue({Event::Kind::Key, k, true}); }
  void releaseKey(Key k) { queue({Event::Kind::Key, k, false}); }
  void setPadButton(PadButton b, bool down);
  void moveMouse(Vec2 position);
  void pressMouse(int button) { queue({Event::Kind::Button, Key::Unknown, true, button}); }
  void releaseMouse(int button) { queue({Event::Kind::Button, Key::Unknown, false, button}); }
  void touchDown(int fingerId, Vec2 position);
  void touchMove(int fingerId, Vec2 position);
  void touchUp(int fingerId, Vec2 position);
  // Lets go of every key, button and touch (the window lost focus).
  void releaseAll() { queue({Event::Kind::ReleaseAll}); }

  // One queued change of the input, kept whole so that a run can be recorded and played back.
  struct Event {
    enum class Kind : uint8_t {
      Key,
      Pad,
      Button,
      MouseMove,
      TouchDown,
      TouchMove,
      TouchUp,
      ReleaseAll
    };
    Kind kind;
    Key key = Key::Unknown;
    bool down = false;
    int index = 0;  // mouse button, pad button or finger id
    Vec2 position{0};
  };

  // The events applied at this frame's start, in the order they were applied: exactly what
  // reached the game, whoever fed them (the window, a scenario, the autopilot's presses).
  const std::vector<Event>& appliedEvents() const { return applied_; }
  // Queues a recorded event as it was fed first.
  void feed(const Event& e) { queue(e); }

  void beginFrame() override;

 private:
  static bool valid(Key k) { return k > Key::Unknown && k < Key::Count; }
  static bool validButton(int b) { return b >= 0 && b < kMouseButtonCount; }
  bool held(Key k) const;
  void queue(Event e) { queue_.push_back(e); }
  void startFrame();
  void apply(const Event& e);
  void applyKey(Key k, bool keyboard, bool down, int pad);
  void applyButton(int button, bool down);
  void applyMouseMove(Vec2 position);
  void applyTouch(const Event& e);
  void applyReleaseAll();
  void addChange(int pointerId, PointerAction action, Vec2 position);
  Touch* findTouch(int fingerId);

  Runtime& rt_;
  std::vector<Event> queue_;
  std::vector<Event> applied_;
  std::array<bool, kKeyCount> keyboard_{};
  std::bitset<kPadButtonCount> pad_;
  std::array<bool, kKeyCount> down_{};
  std::array<bool, kKeyCount> up_{};
  Vec2 mouse_{0};
  Vec2 mouseDelta_{0};
  std::array<bool, kMouseButtonCount> buttonHeld_{};
  std::array<bool, kMouseButtonCount> buttonDown_{};
  std::array<bool, kMouseButtonCount> buttonUp_{};
  std::vector<Touch> touches_;
  std::vector<Vec2> reported_;  // each touch's position at the previous frame, parallel
  std::vector<PointerChange> changes_;
  std::optional<Vec2> window_;
  std::set<std::string, std::less<>> unknownAxes_;
};

}  // namespace rp
