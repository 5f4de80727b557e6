// The scene and Bullet meet here: before a step, edits to colliders and bodies and transforms
// that components set are carried into Bullet; during it, forces and drag are integrated; after
// it, simulated poses and velocities go back to the transforms and rigid bodies.
#include <algorithm>
#include <cmath>

#include "engine/physics/bounds_refresh.h"
#include "engine/physics/world_impl.h"

namespace rp::physics_detail {
namespace {

Vec3 masked(Vec3 v, const btVector3& factor) { return v * toVec3(factor); }

}  // namespace

void WorldImpl::syncFromScene() {
  for (auto& c : colliders) syncCollider(*c);
  flushStructure();  // edits above may have left bodies to rebuild
  for (auto& b : bodies) {
    if (!b->inWorld) continue;
    syncBody(*b);
    applyImpulses(*b);
  }
}

void WorldImpl::syncCollider(ColliderRecord& c) {
  if (!c.bound) return;
  const Collider& col = *c.collider;
  GameObject& o = *c.object;
  if (col.isTrigger != c.trigger || col.center != c.center || !(col.shapeKey() == c.key) ||
      o.parent() != c.parent) {
    if (o.parent() != c.parent) structureDirty = true;  // its owner may have changed
    rebind(c);
    return;
  }
  if (c.invalid) return;
  if (o.layer() != c.layer) {
    c.layer = o.layer();
    refreshProxy(c);
  }
  if (col.friction != c.friction || col.bounciness != c.bounciness) {
    c.friction = col.friction;
    c.bounciness = col.bounciness;
    btCollisionObject* target = c.own ? c.own.get() : c.body ? c.body->bt.get() : nullptr;
    if (target && (c.own || (!c.body->children.empty() && c.body->children.front() == &c))) {
      target->setFriction(c.friction);
      target->setRestitution(c.bounciness);
    }
  }
  uint32_t chain = chainVersion(o, c.body ? c.body->object : nullptr);
  if (chain == c.chain) return;
  c.chain = chain;
  if (o.transform().lossyScale() != c.scale) {
    rebind(c);
    return;
  }
  if (!c.body) {
    // A static collider or trigger whose object was moved: it moves in the world too.
    c.own->setWorldTransform(toBt(colliderPose(o, c.center)));
    world.updateSingleAabb(c.own.get());
    noteMovedStatic(*c.own);
    return;
  }
  c.local = objectPose(*c.body->object).inverse() * colliderPose(o, c.center);
  if (!c.trigger) markRebuild(*c.body);  // a child moved inside its body: new compound layout
}

void WorldImpl::syncBody(BodyRecord& b) {
  Rigidbody& rb = *b.rb;
  if (rb.isKinematic != b.kinematic || rb.centerOfMass != b.com) rebuildBody(b);
  if (rb.mass != b.mass) applyMass(b);
  if (rb.constraints != b.constraints) applyConstraints(b);

  uint32_t chain = chainVersion(*b.object, nullptr);
  if (chain != b.chain || b.object->parent() != b.parent) {
    // A component placed the object directly: teleport, keeping the velocity.
    b.chain = chain;
    b.parent = b.object->parent();
    auto rescaled = [](const ColliderRecord* c) {
      return c->object->transform().lossyScale() != c->scale;
    };
    if (std::any_of(b.solids.begin(), b.solids.end(), rescaled) ||
        std::any_of(b.triggers.begin(), b.triggers.end(), rescaled)) {
      std::vector<ColliderRecord*> members = b.solids;
      members.insert(members.end(), b.triggers.begin(), b.triggers.end());
      for (ColliderRecord* c : members)
        if (rescaled(c)) rebind(*c);
    }
    if (b.dirty) {
      rebuildBody(b);  // reads the new pose too
    } else {
      btTransform pose = toBt(objectPose(*b.object) * Pose{b.com, Quat(1, 0, 0, 0)});
      b.bt->setWorldTransform(pose);
      b.bt->setInterpolationWorldTransform(pose);
      b.bt->updateInertiaTensor();
      followBody(b);
    }
  }
  if (rb.velocity != b.velocity) b.bt->setLinearVelocity(toBt(masked(rb.velocity, b.linearFactor)));
  if (rb.angularVelocity != b.angularVelocity)
    b.bt->setAngularVelocity(toBt(masked(rb.angularVelocity, b.angularFactor)));
}

void WorldImpl::applyImpulses(BodyRecord& b) {
  Rigidbody::Pending& p = b.rb->pending_;
  if (!p.any) return;
  if (p.movePosition || p.moveRotation) {
    Pose now = b.objectPose();
    Pose target{p.movePosition.value_or(now.position), p.moveRotation.value_or(now.rotation)};
    Pose com{b.com, Quat(1, 0, 0, 0)};
    if (b.kinematic) {
      b.moving = true;
      b.from = now * com;
      b.to = target * com;
    } else {
      btTransform t = toBt(target * com);
      b.bt->setWorldTransform(t);
      b.bt->setInterpolationWorldTransform(t);
      b.bt->updateInertiaTensor();
      followBody(b);
    }
  }
  if (b.kinematic) return;
  btRigidBody& bt = *b.bt;
  btVector3 dv = toBt(p.velocityChange + p.impulse * float(bt.getInvMass()));
  btVector3 dw =
      toBt(p.angularVelocityChange) + bt.getInvInertiaTensorWorld() * toBt(p.angularImpulse);
  bt.setLinearVelocity(bt.getLinearVelocity() + dv * b.linearFactor);
  bt.setAngularVelocity(bt.getAngularVelocity() + dw * b.angularFactor);
}

void WorldImpl::integrate(BodyRecord& b, float h) {
  const Rigidbody& rb = *b.rb;
  const Rigidbody::Pending& p = rb.pending_;
  btRigidBody& bt = *b.bt;
  btVector3 v = bt.getLinearVelocity();
  btVector3 w = bt.getAngularVelocity();
  Vec3 a = rb.useGravity ? gravity : Vec3(0);
  if (p.any) {
    a += p.force * float(bt.getInvMass()) + p.acceleration;
    btVector3 alpha = bt.getInvInertiaTensorWorld() * toBt(p.torque) + toBt(p.angularAcceleration);
    w += alpha * h * b.angularFactor;
  }
  v += toBt(a * h) * b.linearFactor;
  v *= 1 / (1 + std::max(0.f, rb.drag) * h);
  w *= 1 / (1 + std::max(0.f, rb.angularDrag) * h);
  float spin = w.length();
  if (rb.maxAngularVelocity >= 0 && spin > rb.maxAngularVelocity) w *= rb.maxAngularVelocity / spin;
  bt.setLinearVelocity(v);
  bt.setAngularVelocity(w);
}

void WorldImpl::moveKinematic(BodyRecord& b, float fraction) {
  // Bullet derives the body's velocity from how far this moves it, so what it pushes is pushed
  // at the speed it travels.
  Pose at{glm::mix(b.from.position, b.to.position, fraction),
          glm::slerp(b.from.rotation, b.to.rotation, fraction)};
  b.bt->setWorldTransform(toBt(at));
  followBody(b);
}

void WorldImpl::followBody(BodyRecord& b) {
  if (b.triggers.empty()) return;
  Pose object = b.objectPose();
  for (ColliderRecord* t : b.triggers) t->own->setWorldTransform(toBt(object * t->local));
}

void WorldImpl::noteBounds() {
  // Bullet's step works the bounds of every body, and of the volumes riding on them, out here.
  for (auto& b : bodies) {
    if (!b->inWorld) continue;
    b->boundsAt = b->bt->getWorldTransform();
    for (ColliderRecord* t : b->triggers) t->boundsAt = t->own->getWorldTransform();
  }
}

void WorldImpl::refreshMovedBounds() {
  // Static colliders get new bounds as they are moved; bodies and their volumes as the step
  // leaves them, unless they stayed where the step found them.
  for (auto& b : bodies) {
    if (!b->inWorld) continue;
    if (!(b->bt->getWorldTransform() == b->boundsAt)) refreshBodyBounds(world, *b->bt);
    for (ColliderRecord* t : b->triggers)
      if (!(t->own->getWorldTransform() == t->boundsAt)) refreshBodyBounds(world, *t->own);
  }
}

void WorldImpl::noteMovedStatic(btCollisionObject& object) {
  if (rayGridRefile) return;  // everything is filed afresh anyway
  // A level without rays never asks: past one entry per collider, filing afresh is as cheap.
  if (movedStatics.size() >= colliders.size()) {
    movedStatics.clear();
    rayGridRefile = true;
    return;
  }
  movedStatics.push_back(&object);
}

void WorldImpl::refreshRayGrid() {
  // Bullet moves bodies and the volumes riding on them; static objects move only when synced.
  const btCollisionObjectArray& objects = world.getCollisionObjectArray();
  bool filed = !rayGridRefile && rayGrid.matches(objects);
  for (size_t i = 0; filed && i < bodies.size(); ++i) {
    const BodyRecord& b = *bodies[i];
    if (!b.inWorld) continue;
    filed = rayGrid.moved(*b.bt);
    for (const ColliderRecord* t : b.triggers) filed = filed && rayGrid.moved(*t->own);
  }
  for (size_t i = 0; filed && i < movedStatics.size(); ++i) filed = rayGrid.moved(*movedStatics[i]);
  if (!filed) rayGrid.fileAll(objects);
  movedStatics.clear();
  rayGridStale = rayGridRefile = false;
}

void WorldImpl::writeBack() {
  for (auto& b : bodies) {
    if (!b->inWorld) continue;
    Rigidbody& rb = *b->rb;
    if (b->dynamic() || b->moving) {
      const btTransform& t = b->bt->getWorldTransform();
      Transform& out = b->object->transform();
      // Most bodies only slide along the water; turning the basis back into a quaternion is the
      // dearest part of writing back, so it happens only when Bullet turned the body.
      if (t.getBasis() == b->writtenBasis) {
        // A body at rest keeps its transform untouched, so nothing below it is worked out again.
        Vec3 position = toVec3(t.getOrigin()) - out.rotation() * b->com;
        if (position != out.position()) out.setPosition(position);
      } else {
        Pose pose = b->objectPose();
        out.setPositionAndRotation(pose.position, pose.rotation);
        b->writtenBasis = t.getBasis();
      }
      b->chain = chainVersion(*b->object, nullptr);
    }
    b->moving = false;
    rb.velocity = b->velocity = toVec3(b->bt->getLinearVelocity());
    rb.angularVelocity = b->angularVelocity = toVec3(b->bt->getAngularVelocity());
  }
}

}  // namespace rp::physics_detail
