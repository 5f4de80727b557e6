/*
 * Turns SDL events into queued Input calls, so what the player does takes effect at the next
 * Input::beginFrame; only the window size is set at once. handle sorts events by type, while pads_
 * and fingers_ remember the open controllers and the fingers now down. Mouse and finger positions
 * are flipped with Input's current screen size, which is 1280 x 720 until setWindow or a size
 * event gives another.
 */
#include "engine/input/sdl_input.h"

#include <algorithm>

namespace rp {

Key keyFromSdl(SDL_Keycode code) {
  // Works by offset, since SDL's letter codes and Key's letters both run without gaps: SDLK_c is 2
  // past SDLK_a and gives Key::C. The digits below work the same way, so a key inserted inside
  // either run of the enum would break the mapping.
  if (code >= SDLK_a && code <= SDLK_z) return Key(int(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return Key(int(Key::Num0) + (code - SDLK_0));
  switch (code) {
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_AC_BACK:
      return Key::Escape;  // a phone's back button pauses like escape
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    default:
      return Key::Unknown;
  }
}

PadButton padButtonFromSdl(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::South;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::East;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::West;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::North;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DpadRight;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    default:
      return PadButton::Count;
  }
}

// Pads are closed while the subsystem still runs, and the subsystem is shut down only if
// enableGamepads started it, so another user of it is not cut off.
SdlInputFeeder::~SdlInputFeeder() {
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlInputFeeder::enableGamepads() {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
    ownsSubsystem_ = true;
  }
  // SDL may also announce these pads with added events; openPad skips a pad that is already open.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) openPad(i);
  return true;
}

void SdlInputFeeder::setWindow(SDL_Window* window) {
  // A null window leaves 0 x 0, which Input::setWindowSize ignores, so the earlier size stays.
  int w = 0, h = 0;
  if (window) SDL_GetWindowSize(window, &w, &h);
  input_.setWindowSize(Vec2(float(w), float(h)));
}

// In a window 720 high, y 100 from the top becomes 620 from the bottom.
Vec2 SdlInputFeeder::toScreen(float x, float y) const { return Vec2(x, input_.screenSize().y - y); }

bool SdlInputFeeder::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat) return true;  // held keys report once
      Key k = keyFromSdl(event.key.keysym.sym);
      // A key the game does not read still counts as input, so the caller gets true.
      if (k == Key::Unknown) return true;
      event.type == SDL_KEYDOWN ? input_.pressKey(k) : input_.releaseKey(k);
      return true;
    }
    case SDL_MOUSEMOTION:
      // Touch screens also send mouse events; the touches themselves already count.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
      input_.moveMouse(toScreen(float(event.motion.x), float(event.motion.y)));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return true;
      int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                   : event.button.button == SDL_BUTTON_RIGHT  ? 1
                   : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                              : -1;
      if (button < 0) return true;
      // The move is queued first because Input stamps a press or release with its current mouse
      // position, which may be out of date if no motion event came before the click.
      input_.moveMouse(toScreen(float(event.button.x), float(event.button.y)));
      event.type == SDL_MOUSEBUTTONDOWN ? input_.pressMouse(button) : input_.releaseMouse(button);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      handleFinger(event.tfinger);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      PadButton b = padButtonFromSdl(event.cbutton.button);
      if (b != PadButton::Count) input_.setPadButton(b, event.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    }
    // For an added event SDL puts a device index in which, for a removed one an instance id, hence
    // the different parameters of openPad and closePad.
    case SDL_CONTROLLERDEVICEADDED:
      openPad(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      closePad(event.cdevice.which);
      return true;
    case SDL_WINDOWEVENT:
      handleWindow(event.window);
      return false;
    default:
      return false;
  }
}

void SdlInputFeeder::handleWindow(const SDL_WindowEvent& e) {
  if (e.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.event == SDL_WINDOWEVENT_RESIZED) {
    input_.setWindowSize(Vec2(float(e.data1), float(e.data2)));
  } else if (e.event == SDL_WINDOWEVENT_FOCUS_LOST) {
    // Keys released while another window has focus never reach us: let go of everything.
    input_.releaseAll();
    // Later moves and lifts of these fingers find no entry and are dropped, and the next finger
    // down is 0 again.
    fingers_.clear();
  }
}

void SdlInputFeeder::handleFinger(const SDL_TouchFingerEvent& e) {
  Vec2 size = input_.screenSize();
  // SDL gives finger positions as fractions of the window: (0.5, 0.25) at 1280 x 720 is (640, 180)
  // from the top left, and (640, 540) after the flip.
  Vec2 at = toScreen(e.x * size.x, e.y * size.y);
  auto it = fingers_.find(e.fingerId);
  if (e.type == SDL_FINGERDOWN) {
    if (it != fingers_.end()) return;
    // The lowest id not in use, so the first finger down is finger 0 as the game expects.
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.second == id; }))
      ++id;
    fingers_[e.fingerId] = id;
    input_.touchDown(id, at);
    return;
  }
  if (it == fingers_.end()) return;
  if (e.type == SDL_FINGERMOTION) {
    input_.touchMove(it->second, at);
  } else {
    input_.touchUp(it->second, at);
    // Frees the small id: with fingers 0 and 1 down, lifting 0 lets the next finger take 0 while
    // the other stays 1.
    fingers_.erase(it);
  }
}

void SdlInputFeeder::openPad(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // Device indexes shift as pads come and go, so an open pad is recognised by its instance id.
  for (SDL_GameController* pad : pads_)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) return;
  if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) pads_.push_back(pad);
}

void SdlInputFeeder::closePad(SDL_JoystickID instance) {
  auto it = std::find_if(pads_.begin(), pads_.end(), [&](SDL_GameController* pad) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == instance;
  });
  if (it == pads_.end()) return;
  SDL_GameControllerClose(*it);
  pads_.erase(it);
  // A pad pulled out while a shoulder is held must not leave the paddle held.
  for (int b = 0; b < kPadButtonCount; ++b) input_.setPadButton(PadButton(b), false);
}

}  // namespace rp
