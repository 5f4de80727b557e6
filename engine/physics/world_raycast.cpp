// Ray casts: Bullet's ray test with our filters (layers, triggers, an excluded body), resolved
// down to the collider inside a compound body. Short rays find the objects they may reach in the
// ray grid, long ones through Bullet's broadphase. Boxes and balls, alone or as the parts of a
// body, are met exactly as they are reached; Bullet's iterative cast runs for the rest.
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/world_impl.h"

namespace rp::physics_detail {
namespace {

// Where along from + (to - from) * t, t in [0, 1], the ray enters the shape; a ray that starts
// inside meets nothing, as Bullet's cast from inside a shape does.
struct Entry {
  btScalar t = 0;
  btVector3 normal{0, 0, 0};  // world, against the ray
};

bool enterBox(const btVector3& half, const btTransform& pose, const btVector3& from,
              const btVector3& to, Entry& out) {
  const btVector3 o = pose.invXform(from);
  const btVector3 d = pose.getBasis().transpose() * (to - from);
  btScalar enter = -std::numeric_limits<btScalar>::infinity();
  btScalar leave = std::numeric_limits<btScalar>::infinity();
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < btScalar(1e-12)) {
      if (std::abs(o[i]) > half[i]) return false;  // alongside the slab, outside it
      continue;
    }
    btScalar t0 = (-half[i] - o[i]) / d[i], t1 = (half[i] - o[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      axis = i;
    }
    leave = std::min(leave, t1);
  }
  if (axis < 0 || enter < 0 || enter > leave || enter > 1) return false;
  btVector3 n(0, 0, 0);
  n[axis] = d[axis] > 0 ? -1 : 1;
  out = {enter, pose.getBasis() * n};
  return true;
}

bool enterBall(btScalar radius, const btVector3& centre, const btVector3& from,
               const btVector3& to, Entry& out) {
  const btVector3 d = to - from, m = from - centre;
  const btScalar a = d.length2(), b = m.dot(d), c = m.length2() - radius * radius;
  if (c <= 0 || b >= 0) return false;  // starts inside, or heads away
  const btScalar disc = b * b - a * c;
  if (disc < 0) return false;
  const btScalar t = (-b - std::sqrt(disc)) / a;
  if (t > 1) return false;
  out = {t, (m + d * t).normalized()};
  return true;
}

bool analytic(const btCollisionShape& shape) {
  return shape.getShapeType() == BOX_SHAPE_PROXYTYPE ||
         shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
}

bool enter(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
           const btVector3& to, Entry& out) {
  if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE)
    return enterBox(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), pose, from,
                    to, out);
  return enterBall(static_cast<const btSphereShape&>(shape).getRadius(), pose.getOrigin(), from,
                   to, out);
}

// Whether the segment from a to b passes through the box (bounds hold their shape).
bool crosses(const btDbvtVolume& box, const btVector3& a, const btVector3& b) {
  btScalar enter = 0, leave = 1;
  const btVector3 d = b - a;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0) {
      if (a[i] < box.Mins()[i] || a[i] > box.Maxs()[i]) return false;
      continue;
    }
    btScalar t0 = (box.Mins()[i] - a[i]) / d[i], t1 = (box.Maxs()[i] - a[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

class ClosestHit : public btCollisionWorld::RayResultCallback {
 public:
  ClosestHit(const WorldImpl& world, const RaycastOptions& options, const btVector3& from,
             const btVector3& to)
      : world_(world), options_(options), from_(from), to_(to) {
    // Bullet's default ray against convex shapes stops a centimetre short; sensors measure.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!wanted(*object)) return false;
    // Met here already, or left to Bullet. Bullet asks this as a const query; the answer found
    // on the way is the hit this callback exists to keep.
    return !const_cast<ClosestHit*>(this)->meetAnalytically(*object);
  }

  // One object the ray may reach, found without Bullet's broadphase: tried as Bullet's ray test
  // tries each object its broadphase reaches.
  void offer(btCollisionObject& object) {
    if (m_closestHitFraction == 0) return;  // nothing can come nearer
    if (!wanted(object) || meetAnalytically(object)) return;
    btTransform from(btMatrix3x3::getIdentity(), from_), to(btMatrix3x3::getIdentity(), to_);
    btCollisionWorld::rayTestSingle(from, to, &object, object.getCollisionShape(),
                                    object.getWorldTransform(), *this);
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
  bool wanted(const btCollisionObject& object) const {
    if (object.getUserIndex() == kColliderObject) {
      return accepts(*static_cast<const ColliderRecord*>(object.getUserPointer()));
    }
    if (object.getUserIndex() != kBodyObject) return false;
    auto* b = static_cast<const BodyRecord*>(object.getUserPointer());
    return b->hasSolids() && b->rb != options_.excludeBody &&
           (b->solidLayers & options_.layerMask) != 0;
  }

  // Boxes and balls, and bodies made only of them: true when the object is dealt with.
  bool meetAnalytically(const btCollisionObject& object) {
    const btCollisionShape& shape = *object.getCollisionShape();
    const btTransform& pose = object.getWorldTransform();
    if (analytic(shape)) {
      consider(object, shape, pose, -1);
      return true;
    }
    if (!shape.isCompound()) return false;
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
      if (!analytic(*compound.getChildShape(i))) return false;
    // A bank's wall has many parts and a ray passes few of them: each part's bounds in the
    // compound's own frame are tried first, where Bullet's compound keeps them.
    const btVector3 localFrom = pose.invXform(from_), localTo = pose.invXform(to_);
    // Bullet lends the list of parts only to those who may change it; this one reads.
    const btCompoundShapeChild* parts =
        compound.getNumChildShapes() > 0 ? const_cast<btCompoundShape&>(compound).getChildList()
                                         : nullptr;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
      const btDbvtNode* node = parts[i].m_node;
      if (node && !crosses(node->volume, localFrom, localTo)) continue;
      consider(object, *compound.getChildShape(i), pose * compound.getChildTransform(i), i);
    }
    return true;
  }

  void consider(const btCollisionObject& object, const btCollisionShape& shape,
                const btTransform& pose, int child) {
    Entry e;
    if (!enter(shape, pose, from_, to_, e) || e.t >= m_closestHitFraction) return;
    ColliderRecord* r = world_.recordOf(&object, child);
    if (!r || !accepts(*r)) return;
    m_closestHitFraction = e.t;
    m_collisionObject = &object;
    record = r;
    normal = e.normal;
  }

  bool accepts(const ColliderRecord& r) const {
    if (r.trigger && options_.ignoreTriggers) return false;
    if (r.body && r.body->rb == options_.excludeBody) return false;
    return (r.layerBit() & options_.layerMask) != 0;
  }

  const WorldImpl& world_;
  const RaycastOptions& options_;
  btVector3 from_, to_;
};

}  // namespace

std::optional<RaycastHit> WorldImpl::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                             const RaycastOptions& options) {
  float length = glm::length(direction);
  if (!(length > 1e-9f) || !(maxDistance > 0)) return std::nullopt;
  flushStructure();
  if (aabbsStale) {
    // Bodies and the volumes riding on them moved in the last substep, after Bullet refreshed
    // their bounds.
    refreshMovedBounds();
    aabbsStale = false;
  }
  float distance = std::min(maxDistance, 1e6f);
  btVector3 from = toBt(origin), to = toBt(origin + direction / length * distance);
  if (rayGridStale || rayGridRefile) refreshRayGrid();
  ClosestHit hit(*this, options, from, to);
  auto offer = [&hit](btCollisionObject& object) { hit.offer(object); };
  if (!rayGrid.forEachNear(from, to, offer)) world.rayTest(from, to, hit);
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
