/*
 * Maps names and gamepad buttons to keys. keyFromName and keyName share one table indexed by the
 * value of Key, so its entries must stay in the enum's order.
 */
#include "engine/input/key.h"

#include <array>
#include <cctype>
#include <string>

namespace rp {
namespace {

constexpr std::array<const char*, kKeyCount> kNames = {
    "unknown", "left", "right", "up", "down", "space", "escape", "return", "tab", "backspace",
    "a",       "b",    "c",     "d",  "e",    "f",     "g",      "h",      "i",   "j",
    "k",       "l",    "m",     "n",  "o",    "p",     "q",      "r",      "s",   "t",
    "u",       "v",    "w",     "x",  "y",    "z",     "0",      "1",      "2",   "3",
    "4",       "5",    "6",     "7",  "8",    "9"};

std::string lower(std::string_view s) {
  std::string out(s);
  // The cast matters because tolower is undefined for negative values, which a plain char can
  // hold.
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

Key keyFromName(std::string_view name) {
  std::string n = lower(name);
  // Strips the suffix only when something precedes it: "leftarrow" becomes "left", while a bare
  // "arrow" stays whole and matches nothing.
  if (n.size() > 5 && n.compare(n.size() - 5, 5, "arrow") == 0) n.resize(n.size() - 5);
  if (n == "enter") n = "return";
  if (n == "esc") n = "escape";
  for (int i = 1; i < kKeyCount; ++i)
    if (n == kNames[size_t(i)]) return Key(i);
  return Key::Unknown;
}

const char* keyName(Key key) {
  // Values outside the table, Key::Count included, read as "unknown".
  int i = int(key);
  return i >= 0 && i < kKeyCount ? kNames[size_t(i)] : kNames[0];
}

// Several buttons can share a key, so Input::held checks them all before calling it released.
Key keyForPadButton(PadButton button) {
  switch (button) {
    case PadButton::LeftShoulder:
    case PadButton::DpadLeft:
      return Key::Left;
    case PadButton::RightShoulder:
    case PadButton::DpadRight:
      return Key::Right;
    case PadButton::South:
    case PadButton::DpadUp:
      return Key::Up;
    case PadButton::DpadDown:
      return Key::Down;
    case PadButton::Start:
    case PadButton::Back:
      return Key::Escape;
    default:
      return Key::Unknown;
  }
}

}  // namespace rp
