#pragma once
// The keys the game reads, and the gamepad buttons that stand in for them. A gamepad plays the
// same actions as the keyboard: the shoulders paddle like the arrow keys and the south face
// button toggles the paddling direction like the up arrow.
#include <cstdint>
#include <string_view>

namespace rp {

// clang-format off
enum class Key : uint8_t {
  Unknown,
  Left, Right, Up, Down,
  Space, Escape, Return, Tab, Backspace,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Count
};
// clang-format on

inline constexpr int kKeyCount = int(Key::Count);

// "left", "right", "up", "down", "space", "escape", "return", "tab", "backspace", "a" to "z",
// "0" to "9"; case does not matter, and the arrows also answer to "LeftArrow" and the like.
// Anything else is Key::Unknown.
Key keyFromName(std::string_view name);
const char* keyName(Key key);  // the first of the names above

enum class PadButton : uint8_t {
  South,  // A on most pads
  East,
  West,
  North,
  LeftShoulder,
  RightShoulder,
  DpadLeft,
  DpadRight,
  DpadUp,
  DpadDown,
  Start,
  Back,
  Count
};

inline constexpr int kPadButtonCount = int(PadButton::Count);

// The key a gamepad button plays; Key::Unknown for buttons the game does not use.
Key keyForPadButton(PadButton button);

}  // namespace rp
