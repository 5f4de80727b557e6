/*
 * Packs a boat's tint into one stored integer and later unpacks it to paint the hull. Storing and
 * reading share only the key and the bit layout, so a change to either must be made on both sides.
 */
#include "game/paddling/boat_tint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/platform/settings_store.h"
#include "engine/render/mesh_renderer.h"

namespace rp {
namespace {
constexpr int kStored = 1 << 24;  // set in every stored tint, so 0 (never tinted) stays apart

// Clamping comes first so that no channel spills into its neighbour's byte; 0.5 becomes 128.
int channel(float c) { return int(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)); }
}  // namespace

std::string boatTintKey(int boatIndex) { return "boattint" + std::to_string(boatIndex); }

void storeBoatTint(SettingsStore& store, int boatIndex, Color colour) {
  // Alpha is not kept: pure red packs to 0x1ff0000 and reads back opaque.
  store.setInt(boatTintKey(boatIndex),
               kStored | channel(colour.r) << 16 | channel(colour.g) << 8 | channel(colour.b));
}

std::optional<Color> storedBoatTint(const SettingsStore& store, int boatIndex) {
  const int packed = store.getInt(boatTintKey(boatIndex), 0);
  if ((packed & ~0xffffff) != kStored) return std::nullopt;  // never tinted, or not ours
  auto unpack = [packed](int shift) { return float(packed >> shift & 0xff) / 255; };
  return Color{unpack(16), unpack(8), unpack(0), 1};
}

void paintStoredTint(const SettingsStore& store, int boatIndex, GameObject* boatRoot) {
  std::optional<Color> tint = storedBoatTint(store, boatIndex);
  GameObject* hull = boatRoot ? boatRoot->find("Hull") : nullptr;
  MeshRenderer* paint = hull ? hull->getComponent<MeshRenderer>() : nullptr;
  // Without a stored tint the hull keeps the colour it has.
  if (tint && paint) paint->color = *tint;
}

}  // namespace rp
