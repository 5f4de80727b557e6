#pragma once
// Ray queries against the physics world.
#include <cstdint>

#include "engine/core/math.h"

namespace rp {

class Collider;
class GameObject;
class Rigidbody;

// Layer 2 is the designers' "ignore raycast" layer: the default queries pass through it.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr uint32_t kAllLayers = 0xffffffffu;
inline constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

struct RaycastOptions {
  // Trigger volumes (rings, brake zones, finish lines) are not obstacles to sensors.
  bool ignoreTriggers = true;
  // Every collider of this body is skipped: a boat never sees its own hull.
  const Rigidbody* excludeBody = nullptr;
  uint32_t layerMask = kDefaultRaycastLayers;
};

struct RaycastHit {
  Vec3 point{0};
  Vec3 normal{0};
  float distance = 0;
  Collider* collider = nullptr;
  GameObject* object = nullptr;      // the collider's object
  GameObject* bodyObject = nullptr;  // its rigid body's object, where it has one
  Rigidbody* rigidbody = nullptr;
};

}  // namespace rp
