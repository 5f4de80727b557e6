// A rigid body's Bullet side: its shape assembled from its solid colliders, mass and inertia,
// constraints as Bullet's per-axis factors, and the flags that leave gravity and drag to us.
#include <algorithm>
#include <cmath>

#include "engine/physics/world_impl.h"
namespace rp::physics_detail {
namespace {

bool isIdentity(const Pose& p) {
  return glm::dot(p.position, p.position) < 1e-12f && std::abs(std::abs(p.rotation.w) - 1) < 1e-7f;
}

btVector3 linearFactor(RigidbodyConstraints c) {
  return {frozen(c, RigidbodyConstraints::FreezePositionX) ? 0.f : 1.f,
          frozen(c, RigidbodyConstraints::FreezePositionY) ? 0.f : 1.f,
          frozen(c, RigidbodyConstraints::FreezePositionZ) ? 0.f : 1.f};
}

btVector3 angularFactor(RigidbodyConstraints c) {
  return {frozen(c, RigidbodyConstraints::FreezeRotationX) ? 0.f : 1.f,
          frozen(c, RigidbodyConstraints::FreezeRotationY) ? 0.f : 1.f,
          frozen(c, RigidbodyConstraints::FreezeRotationZ) ? 0.f : 1.f};
}

}  // namespace

float WorldImpl::validMass(BodyRecord& b) {
  float m = b.rb->mass;
  if (m > 1e-7f && std::isfinite(m)) return m;
  if (!b.warnedMass) {
    warn(*b.object, "Rigidbody.mass: must be above 0, got " + std::to_string(m) + "; using 1e-7");
    b.warnedMass = true;
  }
  return 1e-7f;
}

void WorldImpl::applyMass(BodyRecord& b) {
  b.mass = b.rb->mass;
  float m = b.kinematic ? 0.f : validMass(b);
  btVector3 inertia(0, 0, 0);
  if (m > 0) b.bt->getCollisionShape()->calculateLocalInertia(m, inertia);
  b.bt->setMassProps(m, inertia);
  b.bt->updateInertiaTensor();
}

void WorldImpl::applyConstraints(BodyRecord& b) {
  const bool wasMovable = b.movable();
  b.constraints = b.rb->constraints;
  // Pairs are filtered as they appear: a body frozen or released must have its pairs found anew.
  if (b.inWorld && b.movable() != wasMovable) {
    world.refreshBroadphaseProxy(b.bt.get());
    objectsChanged();
  }
  b.linearFactor = linearFactor(b.constraints);
  b.angularFactor = angularFactor(b.constraints);
  b.bt->setLinearFactor(b.linearFactor);
  b.bt->setAngularFactor(b.angularFactor);
  b.bt->setLinearVelocity(b.bt->getLinearVelocity() * b.linearFactor);
  b.bt->setAngularVelocity(b.bt->getAngularVelocity() * b.angularFactor);
}

btCollisionShape* WorldImpl::assembleShape(BodyRecord& b) {
  b.compound.reset();
  b.children.clear();
  for (ColliderRecord* s : b.solids)
    if (s->hasShape()) b.children.push_back(s);
  b.solidLayers = 0;
  b.thickness = 1;
  if (b.children.empty()) return &placeholder;
  Pose toCom{-b.com, Quat(1, 0, 0, 0)};
  b.thickness = b.children.front()->built.thickness;
  for (ColliderRecord* s : b.children) {
    b.solidLayers |= s->layerBit();
    b.thickness = std::min(b.thickness, s->built.thickness);
  }
  ColliderRecord& first = *b.children.front();
  if (b.children.size() == 1 && isIdentity(toCom * first.local)) return first.built.shape.get();
  // Children are few; Bullet's tree over them only pays off for larger compounds.
  b.compound = std::make_unique<btCompoundShape>(b.children.size() > 4, int(b.children.size()));
  for (ColliderRecord* s : b.children)
    b.compound->addChildShape(toBt(toCom * s->local), s->built.shape.get());
  return b.compound.get();
}

void WorldImpl::rebuildBody(BodyRecord& b) {
  detach(b);
  Rigidbody& rb = *b.rb;
  b.kinematic = rb.isKinematic;
  b.com = rb.centerOfMass;
  btCollisionShape* shape = assembleShape(b);
  if (!b.bt) {
    b.bt = std::make_unique<btRigidBody>(1.f, nullptr, shape);
    b.bt->setUserPointer(&b);
    b.bt->setUserIndex(kBodyObject);
    b.bt->setLinearVelocity(toBt(rb.velocity));
    b.bt->setAngularVelocity(toBt(rb.angularVelocity));
  }
  b.bt->setCollisionShape(shape);
  int flags = b.bt->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  b.bt->setCollisionFlags(flags | (b.kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0));
  // Gravity, forces and drag are integrated by the world (see integrate).
  b.bt->setFlags(BT_DISABLE_WORLD_GRAVITY | b.bt->getFlags());
  b.bt->setGravity(btVector3(0, 0, 0));
  b.bt->setDamping(0, 0);
  if (!b.children.empty()) {
    b.bt->setFriction(b.children.front()->friction);
    b.bt->setRestitution(b.children.front()->bounciness);
  }
  Pose pose = objectPose(*b.object) * Pose{b.com, Quat(1, 0, 0, 0)};
  b.bt->setWorldTransform(toBt(pose));
  b.bt->setInterpolationWorldTransform(toBt(pose));
  applyMass(b);
  applyConstraints(b);
  b.parent = b.object->parent();
  b.chain = chainVersion(*b.object, nullptr);
  world.addRigidBody(b.bt.get(), 1, -1);
  objectsChanged();
  // Bodies never sleep: the game drives every one of them each frame, and a sleeping body would
  // let a moving static log pass through it.
  b.bt->forceActivationState(DISABLE_DEACTIVATION);
  b.inWorld = true;
  b.dirty = false;
  followBody(b);
}

}  // namespace rp::physics_detail
