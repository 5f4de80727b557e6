/*
 * Ties a collider's life cycle to the physics world. Enabling goes through PhysicsWorld::of, which
 * creates the service if there is none; disabling, destroying and body lookup only use one that
 * already exists, so shutting down does not create a new world.
 */
#include "engine/physics/collider.h"

#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"

namespace rp {

Rigidbody* Collider::attachedRigidbody() const {
  auto* world = runtime().service<PhysicsWorld>();
  return world ? world->attachedRigidbody(*this) : nullptr;
}

void Collider::onEnable() { PhysicsWorld::of(runtime()).add(*this); }

void Collider::onDisable() {
  if (auto* world = runtime().service<PhysicsWorld>()) world->remove(*this);
}

void Collider::onDestroy() {
  if (auto* world = runtime().service<PhysicsWorld>()) world->forget(*this);
}

bool Collider::probeExtra(std::string_view name, nlohmann::json& out) const {
  if (name != "material") return false;
  out = {{"friction", friction}, {"bounciness", bounciness}};
  return true;
}

}  // namespace rp
