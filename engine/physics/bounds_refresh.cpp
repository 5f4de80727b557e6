#include "engine/physics/bounds_refresh.h"

#include <cstring>

namespace rp::physics_detail {
namespace {

// Bullet's world leaves bounds larger than this alone and takes the object out of the
// simulation; such an object goes through Bullet's own update.
constexpr btScalar kLargestBounds2 = btScalar(1e12);

bool sameBits(const btVector3& a, const btVector3& b) {
  return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0;
}

bool sameBits(const btTransform& a, const btTransform& b) {
  for (int row = 0; row < 3; ++row)
    if (!sameBits(a.getBasis()[row], b.getBasis()[row])) return false;
  return sameBits(a.getOrigin(), b.getOrigin());
}

// The bounds Bullet's world gives an object: its shape at its pose grown by the contact
// threshold, and for a moving body with swept bounds also where the step predicted it to go.
// After a step the two poses are mostly one and the same, and so would their bounds be.
void worldBounds(const btCollisionWorld& world, const btCollisionObject& object, btVector3& lo,
                 btVector3& hi) {
  const btCollisionShape& shape = *object.getCollisionShape();
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                            gContactBreakingThreshold);
  shape.getAabb(object.getWorldTransform(), lo, hi);
  lo -= threshold;
  hi += threshold;
  if (world.getDispatchInfo().m_useContinuous &&
      object.getInternalType() == btCollisionObject::CO_RIGID_BODY &&
      !object.isStaticOrKinematicObject() &&
      !sameBits(object.getWorldTransform(), object.getInterpolationWorldTransform())) {
    btVector3 lo2, hi2;
    shape.getAabb(object.getInterpolationWorldTransform(), lo2, hi2);
    lo2 -= threshold;
    hi2 += threshold;
    lo.setMin(lo2);
    hi.setMax(hi2);
  }
}

}  // namespace

void refreshBodyBounds(btCollisionWorld& world, btCollisionObject& object) {
  auto* proxy = static_cast<btDbvtProxy*>(object.getBroadphaseHandle());
  if (proxy && proxy->stage != btDbvtBroadphase::STAGECOUNT && proxy->leaf) {
    btVector3 lo, hi;
    worldBounds(world, object, lo, hi);
    if ((hi - lo).length2() < kLargestBounds2 &&
        proxy->leaf->volume.Contain(btDbvtVolume::FromMM(lo, hi))) {
      proxy->m_aabbMin = lo;
      proxy->m_aabbMax = hi;
      return;
    }
  }
  world.updateSingleAabb(&object);
}

}  // namespace rp::physics_detail
