// Trigger volumes are found by overlap alone: when Bullet reaches a pair with a volume on one
// side during its collision pass, the two shapes are tested right there, at the poses Bullet
// tests solids at, and no contact manifold is made. A volume counts what its shape overlaps,
// with the same shapes Bullet would test (boxes exactly; other convex shapes with their rounded
// margins). Pairs with a triangle mesh or a plane on the other side still go through Bullet's
// own narrowphase and reach the events through its manifolds.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <cmath>

#include "engine/physics/world_impl.h"

namespace rp::physics_detail {
namespace {

// Cross-product axes of nearly parallel edges come out near zero; this keeps them from
// separating boxes that touch.
constexpr btScalar kParallelSlack = btScalar(1e-6);

// The axes after and before each axis, for the cross products of two boxes' edges.
constexpr int kNextAxis[3] = {1, 2, 0};
constexpr int kPrevAxis[3] = {2, 0, 1};

// Two oriented boxes overlap unless one of the fifteen axes of their faces and edges parts them.
bool boxesOverlap(const btVector3& halfA, const btTransform& a, const btVector3& halfB,
                  const btTransform& b) {
  const btMatrix3x3& ra = a.getBasis();
  const btMatrix3x3 r = ra.transposeTimes(b.getBasis());  // B's axes in A's frame
  const btVector3 t = ra.transpose() * (b.getOrigin() - a.getOrigin());
  btScalar absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) absR[i][j] = std::abs(r[i][j]) + kParallelSlack;
  for (int i = 0; i < 3; ++i) {
    btScalar rb = halfB[0] * absR[i][0] + halfB[1] * absR[i][1] + halfB[2] * absR[i][2];
    if (std::abs(t[i]) > halfA[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    btScalar ra2 = halfA[0] * absR[0][j] + halfA[1] * absR[1][j] + halfA[2] * absR[2][j];
    btScalar along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::abs(along) > ra2 + halfB[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = kNextAxis[i], i2 = kPrevAxis[i];
    for (int j = 0; j < 3; ++j) {
      const int j1 = kNextAxis[j], j2 = kPrevAxis[j];
      btScalar rA = halfA[i1] * absR[i2][j] + halfA[i2] * absR[i1][j];
      btScalar rB = halfB[j1] * absR[i][j2] + halfB[j2] * absR[i][j1];
      btScalar along = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::abs(along) > rA + rB) return false;
    }
  }
  return true;
}

bool convexOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                   const btTransform& tb) {
  if (a.getShapeType() == BOX_SHAPE_PROXYTYPE && b.getShapeType() == BOX_SHAPE_PROXYTYPE) {
    return boxesOverlap(static_cast<const btBoxShape&>(a).getHalfExtentsWithMargin(), ta,
                        static_cast<const btBoxShape&>(b).getHalfExtentsWithMargin(), tb);
  }
  if (a.getShapeType() == SPHERE_SHAPE_PROXYTYPE && b.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    btScalar reach = static_cast<const btSphereShape&>(a).getRadius() +
                     static_cast<const btSphereShape&>(b).getRadius();
    return (ta.getOrigin() - tb.getOrigin()).length2() <= reach * reach;
  }
  // The cores' distance against the margins that round them.
  btGjkEpaSolver2::sResults r;
  if (!btGjkEpaSolver2::Distance(&a, ta, &b, tb, btVector3(1, 0, 0), r))
    return r.status == btGjkEpaSolver2::sResults::Penetrating;
  return r.distance <= a.getMargin() + b.getMargin();
}

// Shapes the overlap test takes: convex ones, and compounds of them.
bool testable(const btCollisionShape& shape) {
  if (shape.isConvex()) return true;
  if (!shape.isCompound()) return false;
  const auto& compound = static_cast<const btCompoundShape&>(shape);
  for (int i = 0; i < compound.getNumChildShapes(); ++i)
    if (!compound.getChildShape(i)->isConvex()) return false;
  return true;
}

const ColliderRecord* triggerRecord(const btCollisionObject& object) {
  if (object.getUserIndex() != kColliderObject) return nullptr;
  auto* r = static_cast<const ColliderRecord*>(object.getUserPointer());
  return r->trigger ? r : nullptr;
}

}  // namespace

void WorldImpl::overlapNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                    const btDispatcherInfo& info) {
  auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  WorldImpl& world = static_cast<Dispatcher&>(dispatcher).owner;
  if (dispatcher.needsCollision(a, b) && world.overlapTrigger(*a, *b)) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

bool WorldImpl::overlapTrigger(const btCollisionObject& a, const btCollisionObject& b) {
  const bool aIsVolume = triggerRecord(a) != nullptr;
  if (!aIsVolume && !triggerRecord(b)) return false;
  const btCollisionObject& volume = aIsVolume ? a : b;
  const btCollisionObject& other = aIsVolume ? b : a;
  const btCollisionShape& volumeShape = *volume.getCollisionShape();
  const btCollisionShape& otherShape = *other.getCollisionShape();
  if (!volumeShape.isConvex() || !testable(otherShape)) return false;

  ColliderRecord* inside = recordOf(&volume, -1);
  const auto& convex = static_cast<const btConvexShape&>(volumeShape);
  const btTransform& at = volume.getWorldTransform();
  auto test = [&](const btCollisionShape& shape, const btTransform& pose, int child) {
    if (!convexOverlap(convex, at, static_cast<const btConvexShape&>(shape), pose)) return;
    ColliderRecord* r = recordOf(&other, child);
    if (!r || r == inside) return;
    // No contact point: the middle between the two shapes stands for where they meet.
    btVector3 middle = (at.getOrigin() + pose.getOrigin()) * 0.5f;
    btVector3 apart = (at.getOrigin() - pose.getOrigin()) * (aIsVolume ? 1.f : -1.f);
    btVector3 normalOnB = apart.fuzzyZero() ? btVector3(0, 1, 0) : apart.normalized();
    addHit(aIsVolume ? inside : r, aIsVolume ? r : inside, middle, normalOnB, 0, substepNow);
  };
  if (otherShape.isCompound()) {
    const auto& compound = static_cast<const btCompoundShape&>(otherShape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
      const btCollisionShape& child = *compound.getChildShape(i);
      // As Bullet's compound pass does: each child by its own collider's layer.
      if (childShapesMayCollide(&volumeShape, &child))
        test(child, other.getWorldTransform() * compound.getChildTransform(i), i);
    }
  } else {
    test(otherShape, other.getWorldTransform(), -1);
  }
  return true;
}

}  // namespace rp::physics_detail
