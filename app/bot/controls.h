#pragma once
// The HUD buttons the autopilot holds, pressed and released through the UI event system exactly
// as a finger would: a change asked for now lands on the next frame.
#include <string>

namespace rp {
class Button;
class GameObject;
class GameManager;
class Runtime;
}  // namespace rp

namespace rp::bot {

struct PaddleHold;
struct RaceHold;

class HeldButton {
 public:
  void bind(Button* button);
  // Presses or releases when the wish differs from what is held. A button that is not on screen
  // is not pressed; false with `error` when the event system refuses the touch.
  bool hold(Runtime& rt, bool down, std::string& error);
  bool held() const { return held_; }

 private:
  GameObject* widget_ = nullptr;
  bool held_ = false;
};

// The five buttons of the two schemes, as the race controller found them on the HUD.
class HudControls {
 public:
  HudControls() = default;
  explicit HudControls(const GameManager& gm);
  bool paddles(Runtime& rt, const PaddleHold& hold, std::string& error);
  bool race(Runtime& rt, const RaceHold& hold, std::string& error);
  void releaseAll(Runtime& rt);

 private:
  HeldButton left_, right_, race_, steerLeft_, steerRight_;
};

// A tap on a HUD object (a panel's button, a scheme switch); false when it is not on screen.
bool tap(Runtime& rt, GameObject* widget);

// The first button at or below `root` whose click runs the operation `op`.
GameObject* buttonCalling(GameObject* root, const char* op);

}  // namespace rp::bot
