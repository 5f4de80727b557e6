// Which pairs of Bullet objects may ever touch: the rules behind every contact and trigger event.
#include "engine/physics/world_impl.h"

namespace rp::physics_detail {
namespace {

// One side of a candidate pair, as the pair rules see it.
struct Side {
  const BodyRecord* body = nullptr;
  bool trigger = false;
  uint32_t layers = 0;
  bool valid = false;
};

Side sideOf(const btCollisionObject* object) {
  Side s;
  if (object->getUserIndex() == kColliderObject) {
    auto* r = static_cast<const ColliderRecord*>(object->getUserPointer());
    s = {r->body, r->trigger, r->layerBit(), true};
  } else if (object->getUserIndex() == kBodyObject) {
    auto* b = static_cast<const BodyRecord*>(object->getUserPointer());
    s = {b, false, b->solidLayers, b->hasSolids()};
  }
  return s;
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  Side a = sideOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
  Side b = sideOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
  if (!a.valid || !b.valid) return false;
  if (!a.body && !b.body) return false;  // static things never meet
  if (a.body == b.body) return false;    // nor does a body meet itself
  if (!world.layers.anyCollide(a.layers, b.layers)) return false;
  if (a.trigger || b.trigger) return true;  // a body of any kind enters a volume
  // Solid contacts need a body that the contact can move.
  return (a.body && a.body->movable()) || (b.body && b.body->movable());
}

}  // namespace rp::physics_detail
