// Trigger and contact events: which collider pairs touch after a step (from Bullet's contact
// manifolds, and for volumes from their overlaps), what changed since the step before, and the calls on both sides' components.
#include <algorithm>

#include "engine/physics/world_impl.h"

namespace rp::physics_detail {
namespace {

enum class Kind { Trigger, Contact };

void call(Component& c, Kind kind, EventPhase phase, const Contact& contact) {
  if (kind == Kind::Trigger) {
    switch (phase) {
      case EventPhase::Enter:
        c.onTriggerEnter(contact);
        break;
      case EventPhase::Stay:
        c.onTriggerStay(contact);
        break;
      case EventPhase::Exit:
        c.onTriggerExit(contact);
        break;
    }
  } else {
    switch (phase) {
      case EventPhase::Enter:
        c.onCollisionEnter(contact);
        break;
      case EventPhase::Stay:
        c.onCollisionStay(contact);
        break;
      case EventPhase::Exit:
        c.onCollisionExit(contact);
        break;
    }
  }
}

uint16_t idleBit(Kind kind, EventPhase phase) {
  const bool trigger = kind == Kind::Trigger;
  switch (phase) {
    case EventPhase::Enter:
      return trigger ? Component::kIdleTriggerEnter : Component::kIdleCollisionEnter;
    case EventPhase::Stay:
      return trigger ? Component::kIdleTriggerStay : Component::kIdleCollisionStay;
    case EventPhase::Exit:
      return trigger ? Component::kIdleTriggerExit : Component::kIdleCollisionExit;
  }
  return 0;
}

// Every running component of the collider's object, then of its body's object where that is
// another one, that handles the event. Index loops: a handler may add components.
void callReceivers(GameObject* object, GameObject* body, Kind kind, EventPhase phase,
                   const Contact& contact) {
  const uint16_t idle = idleBit(kind, phase);
  for (GameObject* o : {object, body == object ? nullptr : body}) {
    if (!o) continue;
    for (size_t i = 0; i < o->components().size(); ++i) {
      Component* c = o->components()[i].get();
      if (!c->idle(idle) && c->isActiveAndEnabled()) call(*c, kind, phase, contact);
    }
  }
}

GameObject* bodyObjectOf(const ColliderRecord& r) { return r.body ? r.body->object : nullptr; }

// What `self` learns about `other`.
Contact describe(const ColliderRecord& other, bool trigger, Vec3 point, Vec3 normal, Vec3 relVel) {
  Contact c;
  c.other = other.object;
  c.otherCollider = other.collider;
  c.otherBody = bodyObjectOf(other);
  // Trigger handlers look at the entering collider; contact handlers at the body that hit them.
  c.otherTag = !trigger && c.otherBody ? c.otherBody->tag() : other.object->tag();
  c.point = point;
  c.normal = normal;
  c.relativeVelocity = relVel;
  return c;
}

// The body's velocity at the point as the substep began: how hard the two met.
Vec3 pointVelocity(const ColliderRecord& r, const btVector3& point) {
  if (!r.body || !r.body->inWorld) return Vec3(0);
  const BodyRecord& b = *r.body;
  btVector3 arm = point - b.bt->getCenterOfMassPosition();
  return toVec3(b.linearBefore + b.angularBefore.cross(arm));
}

}  // namespace

ColliderRecord* WorldImpl::recordOf(const btCollisionObject* object, int childIndex) const {
  if (object->getUserIndex() == kColliderObject)
    return static_cast<ColliderRecord*>(object->getUserPointer());
  if (object->getUserIndex() != kBodyObject) return nullptr;
  auto* b = static_cast<BodyRecord*>(object->getUserPointer());
  if (b->children.empty()) return nullptr;
  if (!b->compound) return b->children.front();
  if (childIndex < 0 || childIndex >= int(b->children.size())) return nullptr;
  return b->children[size_t(childIndex)];
}

void WorldImpl::addHit(ColliderRecord* r0, ColliderRecord* r1, const btVector3& at,
                       const btVector3& normalOnB, float distance, int substep) {
  bool swap = r1->id < r0->id;
  PairHit hit;
  hit.a = swap ? r1 : r0;
  hit.b = swap ? r0 : r1;
  hit.trigger = r0->trigger || r1->trigger;
  hit.key = PairHit::makeKey(hit.a->id, hit.b->id, hit.trigger);
  hit.point = toVec3(at);
  // The normal points from body 1 towards body 0.
  hit.normalOnA = toVec3(normalOnB) * (swap ? -1.f : 1.f);
  hit.velocityOfBOnA = pointVelocity(*hit.b, at) - pointVelocity(*hit.a, at);
  hit.substep = substep;
  hit.distance = distance;
  tracker.add(hit);
}

void WorldImpl::collectPairs(int substep) {
  int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* pm = dispatcher.getManifoldByIndexInternal(m);
    for (int k = 0; k < pm->getNumContacts(); ++k) {
      const btManifoldPoint& p = pm->getContactPoint(k);
      if (p.getDistance() > kContactOffset) continue;
      ColliderRecord* r0 = recordOf(pm->getBody0(), p.m_index0);
      ColliderRecord* r1 = recordOf(pm->getBody1(), p.m_index1);
      if (!r0 || !r1 || r0 == r1) continue;
      bool trigger = r0->trigger || r1->trigger;
      if (trigger && p.getDistance() > 0) continue;  // a volume counts what is inside it
      btVector3 at = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f;
      addHit(r0, r1, at, p.m_normalWorldOnB, p.getDistance(), substep);
    }
  }
}

void WorldImpl::queueExits(ColliderRecord& c) {
  std::vector<PairHit> removed;
  tracker.removeCollider(&c, removed);
  if (unloading) return;
  for (const PairHit& h : removed) {
    for (bool selfIsA : {true, false}) {
      const ColliderRecord& self = selfIsA ? *h.a : *h.b;
      const ColliderRecord& other = selfIsA ? *h.b : *h.a;
      float sign = selfIsA ? 1.f : -1.f;
      pendingExits.push_back(
          {h.trigger, self.collider, self.object, bodyObjectOf(self),
           describe(other, h.trigger, h.point, h.normalOnA * sign, h.velocityOfBOnA * sign)});
    }
  }
}

void WorldImpl::forgetCollider(const Collider& c) {
  // The component is being destroyed: its exits lose their receiver, and exits about it lose
  // the pointers that are about to dangle.
  pendingExits.erase(std::remove_if(pendingExits.begin(), pendingExits.end(),
                                    [&](const PendingExit& e) { return e.self == &c; }),
                     pendingExits.end());
  for (PendingExit& e : pendingExits) {
    if (e.contact.otherCollider != &c) continue;
    e.contact.otherCollider = nullptr;
    if (c.gameObject().destroyed()) e.contact.other = nullptr;
    if (e.contact.otherBody && e.contact.otherBody->destroyed()) e.contact.otherBody = nullptr;
  }
}

void WorldImpl::deliverEvents() {
  // Exits of colliders that left since the last step come first.
  std::vector<PendingExit> exits;
  exits.swap(pendingExits);
  for (const PendingExit& e : exits)
    callReceivers(e.selfObject, e.selfBody, e.trigger ? Kind::Trigger : Kind::Contact,
                  EventPhase::Exit, e.contact);

  events.clear();
  tracker.endStep(events);
  // Handlers may switch colliders off while this runs: removed records stay allocated until
  // the next step and say whether they are still alive.
  std::vector<PairEvent> list;
  list.swap(events);
  for (const PairEvent& ev : list) {
    const PairHit& h = ev.hit;
    Kind kind = h.trigger ? Kind::Trigger : Kind::Contact;
    // An event that happened reaches both sides, even when the first side's handler removes one
    // of the colliders (its exit follows after the next step).
    if (!h.a->alive || !h.b->alive) continue;
    for (bool selfIsA : {true, false}) {
      const ColliderRecord& self = selfIsA ? *h.a : *h.b;
      const ColliderRecord& other = selfIsA ? *h.b : *h.a;
      float sign = selfIsA ? 1.f : -1.f;
      Contact c = describe(other, h.trigger, h.point, h.normalOnA * sign, h.velocityOfBOnA * sign);
      callReceivers(self.object, bodyObjectOf(self), kind, ev.phase, c);
    }
  }
  list.swap(events);
}

}  // namespace rp::physics_detail
