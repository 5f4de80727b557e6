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

// Two oriented boxes seen from the first: the second's axes and centre in the first's frame.
// Each of the fifteen axes that may part them is its own test with fixed indices, a handful of
// multiplications with nothing to look up: most volumes hold what they test, and then every
// axis is tried.
class BoxPair {
 public:
  BoxPair(const btVector3& halfA, const btTransform& a, const btVector3& halfB,
          const btTransform& b)
      : halfA_(halfA),
        halfB_(halfB),
        r_(a.getBasis().transposeTimes(b.getBasis())),
        t_(a.getBasis().transpose() * (b.getOrigin() - a.getOrigin())) {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) absR_[i][j] = std::abs(r_[i][j]) + kParallelSlack;
  }

  // Two oriented boxes overlap unless one of the axes of their faces and edges parts them.
  bool overlap() const {
    return !(faceOfAParts<0>() || faceOfAParts<1>() || faceOfAParts<2>() || faceOfBParts<0>() ||
             faceOfBParts<1>() || faceOfBParts<2>() || edgesPart<0, 0>() || edgesPart<0, 1>() ||
             edgesPart<0, 2>() || edgesPart<1, 0>() || edgesPart<1, 1>() || edgesPart<1, 2>() ||
             edgesPart<2, 0>() || edgesPart<2, 1>() || edgesPart<2, 2>());
  }

 private:
  template <int I>
  bool faceOfAParts() const {
    btScalar rb = halfB_[0] * absR_[I][0] + halfB_[1] * absR_[I][1] + halfB_[2] * absR_[I][2];
    return std::abs(t_[I]) > halfA_[I] + rb;
  }
  template <int J>
  bool faceOfBParts() const {
    btScalar ra = halfA_[0] * absR_[0][J] + halfA_[1] * absR_[1][J] + halfA_[2] * absR_[2][J];
    btScalar along = t_[0] * r_[0][J] + t_[1] * r_[1][J] + t_[2] * r_[2][J];
    return std::abs(along) > ra + halfB_[J];
  }
  // Edge I of the first box crossed with edge J of the second.
  template <int I, int J>
  bool edgesPart() const {
    constexpr int i1 = (I + 1) % 3, i2 = (I + 2) % 3;
    constexpr int j1 = (J + 1) % 3, j2 = (J + 2) % 3;
    btScalar rA = halfA_[i1] * absR_[i2][J] + halfA_[i2] * absR_[i1][J];
    btScalar rB = halfB_[j1] * absR_[I][j2] + halfB_[j2] * absR_[I][j1];
    btScalar along = t_[i2] * r_[i1][J] - t_[i1] * r_[i2][J];
    return std::abs(along) > rA + rB;
  }

  const btVector3& halfA_;
  const btVector3& halfB_;
  const btMatrix3x3 r_;  // the second box's axes in the first's frame
  const btVector3 t_;    // the second box's centre in the first's frame
  btScalar absR_[3][3];
};

bool convexOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                   const btTransform& tb) {
  if (a.getShapeType() == BOX_SHAPE_PROXYTYPE && b.getShapeType() == BOX_SHAPE_PROXYTYPE) {
    return BoxPair(static_cast<const btBoxShape&>(a).getHalfExtentsWithMargin(), ta,
                   static_cast<const btBoxShape&>(b).getHalfExtentsWithMargin(), tb)
        .overlap();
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
