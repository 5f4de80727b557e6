/*
 * Builds or picks the store keys that depend on a mode, a boat or a level.
 */
#include "game/racecontrol/store_keys.h"

namespace rp::keys {

// The views point at constants that live as long as the program, so a caller may keep them.
std::string_view modeUnlockKey(int mode) {
  switch (mode) {
    case 1: return Mode1Unlock;
    case 2: return Mode2Unlock;
    case 3: return Mode3Unlock;
    default: return {};
  }
}

std::string carKey(int boatIndex) { return "car" + std::to_string(boatIndex); }

// Nothing is put between the two parts; the prefixes bring their own underscore.
std::string recordKey(std::string_view prefix, std::string_view level) {
  std::string key(prefix);
  key += level;
  return key;
}

}  // namespace rp::keys
