#pragma once
// A boat's garage tint, kept across runs: the colour the player picked for each boat is stored
// under "boattint" followed by the boat index (red, green and blue in one number), and the race
// paints the spawned boat's hull with it, the same hull the garage shows.
#include <optional>
#include <string>

#include "engine/core/color.h"

namespace rp {

class GameObject;
class SettingsStore;

std::string boatTintKey(int boatIndex);
void storeBoatTint(SettingsStore& store, int boatIndex, Color colour);
std::optional<Color> storedBoatTint(const SettingsStore& store, int boatIndex);
// Paints the "Hull" below a boat's root object, when the boat has a stored tint.
void paintStoredTint(const SettingsStore& store, int boatIndex, GameObject* boatRoot);

}  // namespace rp
