// Which Bullet object stands for which collider and rigid body. Changes arrive as components are
// switched on and off; they are applied lazily (flushStructure) before the next step or query,
// except removals, which leave Bullet at once so that nothing points at a collider that is gone.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/world_impl.h"

namespace rp::physics_detail {
namespace {

template <class T>
void eraseValue(std::vector<T*>& list, const T* value) {
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

// ---- components coming and going ----

void WorldImpl::addCollider(Collider& c) {
  if (colliderIndex.count(&c)) return;
  auto record = std::make_unique<ColliderRecord>();
  record->id = nextId++;
  record->collider = &c;
  record->object = &c.gameObject();
  record->layers = &layers;
  colliderIndex[&c] = record.get();
  colliders.push_back(std::move(record));
  structureDirty = true;
}

void WorldImpl::removeCollider(Collider& c) {
  auto it = colliderIndex.find(&c);
  if (it == colliderIndex.end()) return;
  ColliderRecord& r = *it->second;
  queueExits(r);
  unbind(r);
  r.alive = false;
  colliderIndex.erase(it);
  auto pos = std::find_if(colliders.begin(), colliders.end(),
                          [&](const auto& p) { return p.get() == &r; });
  deadColliders.push_back(std::move(*pos));
  colliders.erase(pos);
}

void WorldImpl::addBody(Rigidbody& rb) {
  GameObject* object = &rb.gameObject();
  if (bodyByObject.count(object)) {
    warn(*object, "a second Rigidbody on one object is ignored");
    return;
  }
  auto record = std::make_unique<BodyRecord>();
  record->id = nextId++;
  record->rb = &rb;
  record->object = object;
  record->velocity = rb.velocity;
  record->angularVelocity = rb.angularVelocity;
  bodyByObject[object] = record.get();
  bodies.push_back(std::move(record));
  bodiesDirty = true;
  structureDirty = true;  // colliders below it change owner
}

void WorldImpl::removeBody(Rigidbody& rb) {
  auto it = bodyByObject.find(&rb.gameObject());
  if (it == bodyByObject.end() || it->second->rb != &rb) return;
  BodyRecord& b = *it->second;
  // Its colliders stay; the next flush finds them a new owner (or makes them static).
  std::vector<ColliderRecord*> members = b.solids;
  members.insert(members.end(), b.triggers.begin(), b.triggers.end());
  for (ColliderRecord* c : members) unbind(*c);
  detach(b);
  b.alive = false;
  bodyByObject.erase(it);
  auto pos =
      std::find_if(bodies.begin(), bodies.end(), [&](const auto& p) { return p.get() == &b; });
  deadBodies.push_back(std::move(*pos));
  bodies.erase(pos);
  structureDirty = true;
}

BodyRecord* WorldImpl::ownerOf(const GameObject& object) const {
  for (const GameObject* o = &object; o; o = o->parent()) {
    auto it = bodyByObject.find(o);
    if (it != bodyByObject.end()) return it->second;
  }
  return nullptr;
}

// ---- bringing changes in ----

void WorldImpl::flushStructure() {
  if (structureDirty) {
    structureDirty = false;
    for (auto& c : colliders) {
      BodyRecord* owner = ownerOf(*c->object);
      if (c->bound && owner == c->body) continue;
      unbind(*c);
      bind(*c, owner);
    }
  }
  if (!bodiesDirty) return;
  bodiesDirty = false;
  for (auto& b : bodies)
    if (b->dirty) rebuildBody(*b);
}

void WorldImpl::bind(ColliderRecord& c, BodyRecord* owner) {
  Collider& col = *c.collider;
  objectsChanged();
  c.body = owner;
  c.bound = true;
  c.trigger = col.isTrigger;
  c.layer = c.object->layer();
  c.key = col.shapeKey();
  c.center = col.center;
  c.friction = col.friction;
  c.bounciness = col.bounciness;
  c.parent = c.object->parent();
  c.scale = c.object->transform().lossyScale();
  c.chain = chainVersion(*c.object, owner ? owner->object : nullptr);

  std::string error;
  ShapeDesc desc;
  col.describe(desc);
  c.invalid = !col.validate(error) || !buildShape(desc, c.scale, owner != nullptr, c.built, error);
  if (c.invalid) {
    log.error(c.object->path() + ": " + col.type().name + "." + error +
              "; the collider is left out of the physics world");
    return;
  }
  c.built.tag(&c);
  if (owner) c.local = objectPose(*owner->object).inverse() * colliderPose(*c.object, c.center);

  if (owner && !c.trigger) {
    auto at = std::lower_bound(
        owner->solids.begin(), owner->solids.end(), &c,
        [](const ColliderRecord* x, const ColliderRecord* y) { return x->id < y->id; });
    owner->solids.insert(at, &c);
    detach(*owner);
    markRebuild(*owner);
    return;
  }
  c.own = std::make_unique<btCollisionObject>();
  c.own->setCollisionShape(c.built.shape.get());
  c.own->setUserPointer(&c);
  c.own->setUserIndex(kColliderObject);
  c.own->setFriction(c.friction);
  c.own->setRestitution(c.bounciness);
  int flags = c.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  if (owner) {
    // A trigger riding on a body: moved with it after every substep.
    c.own->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    Pose bodyPose = owner->bt && owner->inWorld ? owner->objectPose() : objectPose(*owner->object);
    c.own->setWorldTransform(toBt(bodyPose * c.local));
    owner->triggers.push_back(&c);
  } else {
    c.own->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
    c.own->setWorldTransform(toBt(colliderPose(*c.object, c.center)));
  }
  world.addCollisionObject(c.own.get(), 1, -1);
  // Static objects never wake on their own; bodies stay awake, so pairs with them are tested.
  c.own->forceActivationState(owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

void WorldImpl::unbind(ColliderRecord& c) {
  objectsChanged();
  if (c.own) {
    world.removeCollisionObject(c.own.get());
    c.own.reset();
  }
  if (c.body) {
    eraseValue(c.body->triggers, &c);
    if (std::find(c.body->solids.begin(), c.body->solids.end(), &c) != c.body->solids.end()) {
      eraseValue(c.body->solids, &c);
      // The body's compound still holds this collider's shape: take it out of Bullet first.
      detach(*c.body);
      markRebuild(*c.body);
    }
  }
  c.built.reset();
  c.bound = false;
  c.body = nullptr;
}

void WorldImpl::detach(BodyRecord& b) {
  if (!b.inWorld) return;
  objectsChanged();
  world.removeRigidBody(b.bt.get());
  b.inWorld = false;
}

void WorldImpl::refreshProxy(ColliderRecord& c) {
  objectsChanged();
  if (c.own) {
    world.refreshBroadphaseProxy(c.own.get());
  } else if (c.body && c.body->inWorld) {
    c.body->solidLayers = 0;
    for (ColliderRecord* s : c.body->children) c.body->solidLayers |= s->layerBit();
    world.refreshBroadphaseProxy(c.body->bt.get());
  }
}

void WorldImpl::refreshAllProxies() {
  // Bullet filters pairs when they appear; existing pairs must be found afresh.
  objectsChanged();
  for (auto& c : colliders)
    if (c->own) world.refreshBroadphaseProxy(c->own.get());
  for (auto& b : bodies)
    if (b->inWorld) world.refreshBroadphaseProxy(b->bt.get());
}

}  // namespace rp::physics_detail
