// Bounds brought up to date between steps for the rays leave Bullet's world exactly as its own
// update would: the same bounds on every proxy, the same pairs in the same order, and the same
// bodies after many steps, with bodies that stay inside their broadphase boxes, a body thrown
// clear of its box now and then, and a volume riding on a body.
#include "engine/physics/bounds_refresh.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "tests/engine/physics/bullet_world.h"

namespace rp::test {
namespace {

bool sameBits(const btVector3& a, const btVector3& b) {
  return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0;
}

// A floor, a tumbling pile of boxes and balls, and a volume that follows the first box.
struct Tumble : BulletWorld<> {
  btBoxShape floorShape{btVector3(30, 1, 30)};
  btBoxShape boxShape{btVector3(0.5f, 0.3f, 1.2f)};
  btSphereShape ballShape{0.4f};
  btBoxShape volumeShape{btVector3(1, 1, 1)};
  btCompoundShape raftShape;
  btCollisionObject floor, volume;
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  Tumble() {
    floor.setCollisionShape(&floorShape);
    floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -1, 0)));
    world.addCollisionObject(&floor);
    raftShape.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(-0.6f, 0, 0)),
                            &boxShape);
    raftShape.addChildShape(btTransform(btQuaternion(0.4f, 0, 0), btVector3(0.6f, 0, 0)),
                            &ballShape);
    for (int i = 0; i < 7; ++i) {
      btCollisionShape* shapes[] = {&boxShape, &ballShape, &raftShape};
      btCollisionShape* shape = shapes[i % 3];
      btVector3 inertia;
      shape->calculateLocalInertia(1, inertia);
      auto b = std::make_unique<btRigidBody>(1.f, nullptr, shape, inertia);
      b->setWorldTransform(btTransform(btQuaternion(0.3f * i, 0.2f, 0.1f * i),
                                       btVector3(0.5f * i, 1 + 0.8f * i, 0.3f * i)));
      b->setLinearVelocity(btVector3(2 - i, -1, 4 - i));
      b->setAngularVelocity(btVector3(1 + i, 3 - i, 2));
      b->setActivationState(DISABLE_DEACTIVATION);
      world.addRigidBody(b.get());
      bodies.push_back(std::move(b));
    }
    volume.setCollisionShape(&volumeShape);
    volume.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
    volume.setWorldTransform(bodies.front()->getWorldTransform());
    world.addCollisionObject(&volume);
    volume.forceActivationState(DISABLE_DEACTIVATION);
  }
  ~Tumble() {
    world.removeCollisionObject(&volume);
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeCollisionObject(&floor);
  }

  // One step; every 40th the last body is thrown clear of its broadphase box first. Then the
  // bounds of the bodies and the volume are brought up to date as a ray would.
  void step(int n, bool ours) {
    if (n % 40 == 39) {
      btTransform t = bodies.back()->getWorldTransform();
      t.setOrigin(t.getOrigin() + btVector3(3, 2, -3));
      bodies.back()->setWorldTransform(t);
    }
    world.stepSimulation(0.02f, 0);
    volume.setWorldTransform(bodies.front()->getWorldTransform());
    for (auto& b : bodies) refresh(*b, ours);
    refresh(volume, ours);
  }
  void refresh(btCollisionObject& o, bool ours) {
    if (ours)
      physics_detail::refreshBodyBounds(world, o);
    else
      world.updateSingleAabb(&o);
  }
};

void expectSameBounds(const Tumble& a, const Tumble& b, int step) {
  const btCollisionObjectArray& oa = a.world.getCollisionObjectArray();
  const btCollisionObjectArray& ob = b.world.getCollisionObjectArray();
  for (int i = 0; i < oa.size(); ++i) {
    const btBroadphaseProxy& pa = *oa[i]->getBroadphaseHandle();
    const btBroadphaseProxy& pb = *ob[i]->getBroadphaseHandle();
    ASSERT_TRUE(sameBits(pa.m_aabbMin, pb.m_aabbMin) && sameBits(pa.m_aabbMax, pb.m_aabbMax))
        << "object " << i << " after step " << step;
  }
}

void expectSamePairs(Tumble& a, Tumble& b) {
  btBroadphasePairArray& pa = a.broadphase.getOverlappingPairCache()->getOverlappingPairArray();
  btBroadphasePairArray& pb = b.broadphase.getOverlappingPairCache()->getOverlappingPairArray();
  ASSERT_EQ(pa.size(), pb.size());
  auto index = [](const btBroadphaseProxy* p) {
    return static_cast<const btCollisionObject*>(p->m_clientObject)->getWorldArrayIndex();
  };
  for (int i = 0; i < pa.size(); ++i) {
    EXPECT_EQ(index(pa[i].m_pProxy0), index(pb[i].m_pProxy0)) << "pair " << i;
    EXPECT_EQ(index(pa[i].m_pProxy1), index(pb[i].m_pProxy1)) << "pair " << i;
  }
}

TEST(BoundsRefresh, LeavesTheWorldAsBulletsOwnUpdateWould) {
  Tumble bullet, ours;
  for (int n = 0; n < 200; ++n) {
    bullet.step(n, false);
    ours.step(n, true);
    expectSameBounds(bullet, ours, n);
  }
  expectSamePairs(bullet, ours);
  for (size_t i = 0; i < bullet.bodies.size(); ++i) {
    const btTransform& a = bullet.bodies[i]->getWorldTransform();
    const btTransform& b = ours.bodies[i]->getWorldTransform();
    EXPECT_TRUE(sameBits(a.getOrigin(), b.getOrigin())) << "body " << i;
    for (int row = 0; row < 3; ++row)
      EXPECT_TRUE(sameBits(a.getBasis()[row], b.getBasis()[row])) << "body " << i;
    EXPECT_TRUE(sameBits(bullet.bodies[i]->getLinearVelocity(), ours.bodies[i]->getLinearVelocity()))
        << "body " << i;
  }
  // The pile is still on the floor, tumbling against itself: the pairs above were worth comparing.
  EXPECT_GT(ours.dispatcher.getNumManifolds(), 3);
}

}  // namespace
}  // namespace rp::test
