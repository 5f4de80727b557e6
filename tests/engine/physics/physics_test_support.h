#pragma once
// A small world for physics tests: objects with colliders and bodies, a component that writes
// down every trigger and contact event it hears, and a way to run fixed steps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"

namespace rp::test {

struct HeardEvent {
  std::string what;  // "TriggerEnter", "CollisionStay", ...
  uint64_t frame = 0;
  Contact contact;
};

class EventListener : public Component {
  RP_COMPONENT(EventListener)

 public:
  std::vector<HeardEvent> heard;
  // Runs inside the handler, for tests of what handlers may do.
  std::function<void(const HeardEvent&)> reaction;

  // The events in order, with a run of equal names written once: {"TriggerEnter",
  // "TriggerStay", "TriggerExit"}.
  std::vector<std::string> sequence() const;
  int count(const std::string& what) const;
  const HeardEvent* first(const std::string& what) const;

  void onTriggerEnter(const Contact& c) override { note("TriggerEnter", c); }
  void onTriggerStay(const Contact& c) override { note("TriggerStay", c); }
  void onTriggerExit(const Contact& c) override { note("TriggerExit", c); }
  void onCollisionEnter(const Contact& c) override { note("CollisionEnter", c); }
  void onCollisionStay(const Contact& c) override { note("CollisionStay", c); }
  void onCollisionExit(const Contact& c) override { note("CollisionExit", c); }

 private:
  void note(const char* what, const Contact& c);
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    rt.log().setEcho(false);
    world.setGravity(Vec3(0));
  }

  GameObject& object(const std::string& name, Vec3 position, GameObject* parent = nullptr) {
    GameObject& o = rt.createObject(name, parent);
    o.transform().setLocalPosition(position);
    return o;
  }
  BoxCollider& box(GameObject& o, Vec3 size, bool trigger = false) {
    auto& c = o.addComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return c;
  }
  SphereCollider& sphere(GameObject& o, float radius, bool trigger = false) {
    auto& c = o.addComponent<SphereCollider>();
    c.radius = radius;
    c.isTrigger = trigger;
    return c;
  }
  Rigidbody& body(GameObject& o, float mass = 1) {
    auto& rb = o.addComponent<Rigidbody>();
    rb.mass = mass;
    return rb;
  }
  EventListener& listen(GameObject& o) { return o.addComponent<EventListener>(); }
  // Frames of exactly one fixed step each.
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) rt.frame(rt.time().fixedStep());
  }

  Runtime rt;
  PhysicsWorld& world = PhysicsWorld::of(rt);
};

}  // namespace rp::test
