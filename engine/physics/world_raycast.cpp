// Ray casts: Bullet's ray test with our filters (layers, triggers, an excluded body), resolved
// down to the collider inside a compound body.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cmath>

#include "engine/physics/world_impl.h"

namespace rp::physics_detail {
namespace {

class ClosestHit : public btCollisionWorld::RayResultCallback {
 public:
  ClosestHit(const WorldImpl& world, const RaycastOptions& options)
      : world_(world), options_(options) {
    // Bullet's default ray against convex shapes stops a centimetre short; sensors measure.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getUserIndex() == kColliderObject) {
      auto* r = static_cast<const ColliderRecord*>(object->getUserPointer());
      return accepts(*r);
    }
    if (object->getUserIndex() != kBodyObject) return false;
    auto* b = static_cast<const BodyRecord*>(object->getUserPointer());
    return b->hasSolids() && b->rb != options_.excludeBody &&
           (b->solidLayers & options_.layerMask) != 0;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
    // Inside a compound, Bullet reports the child's index as the triangle index.
    int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRecord* r = world_.recordOf(result.m_collisionObject, child);
    if (!r || !accepts(*r) || result.m_hitFraction >= m_closestHitFraction)
      return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    record = r;
    normal = normalInWorld ? result.m_hitNormalLocal
                           : result.m_collisionObject->getWorldTransform().getBasis() *
                                 result.m_hitNormalLocal;
    return m_closestHitFraction;
  }

  ColliderRecord* record = nullptr;
  btVector3 normal{0, 0, 0};

 private:
  bool accepts(const ColliderRecord& r) const {
    if (r.trigger && options_.ignoreTriggers) return false;
    if (r.body && r.body->rb == options_.excludeBody) return false;
    return (r.layerBit() & options_.layerMask) != 0;
  }

  const WorldImpl& world_;
  const RaycastOptions& options_;
};

}  // namespace

std::optional<RaycastHit> WorldImpl::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                             const RaycastOptions& options) {
  float length = glm::length(direction);
  if (!(length > 1e-9f) || !(maxDistance > 0)) return std::nullopt;
  flushStructure();
  if (aabbsStale) {
    // Volumes riding on bodies moved in the last substep, after Bullet refreshed their bounds.
    world.updateAabbs();
    aabbsStale = false;
  }
  float distance = std::min(maxDistance, 1e6f);
  btVector3 from = toBt(origin), to = toBt(origin + direction / length * distance);
  ClosestHit hit(*this, options);
  world.rayTest(from, to, hit);
  if (!hit.record) return std::nullopt;
  RaycastHit out;
  out.distance = hit.m_closestHitFraction * distance;
  out.point = toVec3(from.lerp(to, hit.m_closestHitFraction));
  out.normal = hit.normal.fuzzyZero() ? Vec3(0) : toVec3(hit.normal.normalized());
  out.collider = hit.record->collider;
  out.object = hit.record->object;
  out.rigidbody = hit.record->body ? hit.record->body->rb : nullptr;
  out.bodyObject = hit.record->body ? hit.record->body->object : nullptr;
  return out;
}

}  // namespace rp::physics_detail
