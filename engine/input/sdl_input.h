#pragma once
// Translates the window's SDL events into Input: keys, mouse, touches, gamepads through SDL's
// game controller API, the window size and focus. The windowed app owns one and hands it every
// event it polls before running the frame.
#include <SDL.h>

#include <unordered_map>
#include <vector>

#include "engine/input/input.h"

namespace rp {

Key keyFromSdl(SDL_Keycode code);
PadButton padButtonFromSdl(int button);  // PadButton::Count for buttons the game does not use

class SdlInputFeeder {
 public:
  explicit SdlInputFeeder(Input& input) : input_(input) {}
  ~SdlInputFeeder();
  SdlInputFeeder(const SdlInputFeeder&) = delete;
  SdlInputFeeder& operator=(const SdlInputFeeder&) = delete;

  // Starts SDL's game controller subsystem and opens the pads already plugged in; pads plugged
  // in later open as their events arrive. Returns false when SDL cannot offer controllers.
  bool enableGamepads();
  // Takes the window's size now; later size changes arrive as events.
  void setWindow(SDL_Window* window);
  // Returns true when the event was input.
  bool handle(const SDL_Event& event);

 private:
  void handleWindow(const SDL_WindowEvent& e);
  void handleFinger(const SDL_TouchFingerEvent& e);
  void openPad(int deviceIndex);
  void closePad(SDL_JoystickID instance);
  Vec2 toScreen(float x, float y) const;  // window coordinates, origin top left

  Input& input_;
  std::vector<SDL_GameController*> pads_;
  std::unordered_map<SDL_FingerID, int> fingers_;  // SDL's finger ids to small ones
  bool ownsSubsystem_ = false;
};

}  // namespace rp
