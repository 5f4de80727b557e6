// The physics world's cut-down Bullet passes leave every body exactly where Bullet's own would:
// the same spinning, colliding boxes stepped in both worlds end bit for bit alike, with and
// without bodies that ask for swept collision or Bullet's damping, and with bodies that do not
// turn (thrown without spin, set down at rest, or held from turning).
#include "engine/physics/dynamics_world.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "tests/engine/physics/bullet_world.h"

namespace rp::test {
namespace {

// A floor and a stack of boxes thrown at it, spinning, in a world of the given kind.
template <class World, class Solver>
struct Pile : BulletWorld<World, Solver> {
  using BulletWorld<World, Solver>::world;
  btBoxShape floorShape{btVector3(20, 1, 20)};
  btBoxShape boxShape{btVector3(0.5f, 0.3f, 1.2f)};
  btCollisionObject floor;
  std::vector<std::unique_ptr<btRigidBody>> boxes;

  Pile(bool swept, bool damped, bool still) {
    floor.setCollisionShape(&floorShape);
    floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -1, 0)));
    world.addCollisionObject(&floor);
    btVector3 inertia;
    boxShape.calculateLocalInertia(1, inertia);
    for (int i = 0; i < 6; ++i) {
      auto b = std::make_unique<btRigidBody>(1.f, nullptr, &boxShape, inertia);
      b->setWorldTransform(btTransform(btQuaternion(0.3f * i, 0.2f, 0.1f * i),
                                       btVector3(0.4f * i, 1 + 0.7f * i, 0.2f * i)));
      b->setLinearVelocity(btVector3(3 - i, -2, 6 - 2 * i));
      b->setAngularVelocity(btVector3(1 + i, 4 - i, 2));
      if (swept && i % 2 == 0) {
        b->setCcdMotionThreshold(0.01f);
        b->setCcdSweptSphereRadius(0.2f);
      }
      if (damped && i % 3 == 0) b->setDamping(0.3f, 0.5f);
      if (still) stillen(*b, i);
      world.addRigidBody(b.get());
      boxes.push_back(std::move(b));
    }
  }
  // Box 0 is thrown without spin, box 1 set down flat on the floor at rest, box 2 held from
  // turning, box 3 at rest in the air.
  static void stillen(btRigidBody& b, int i) {
    if (i == 0) b.setAngularVelocity(btVector3(0, 0, 0));
    if (i == 1) {
      b.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(8, 0.3f, 8)));
      b.setLinearVelocity(btVector3(0, 0, 0));
      b.setAngularVelocity(btVector3(-0.f, 0, -0.f));
    }
    if (i == 2) {
      b.setAngularFactor(0);
      b.setAngularVelocity(btVector3(0, 0, 0));
    }
    if (i == 3) {
      b.setLinearVelocity(btVector3(0, 0, 0));
      b.setAngularVelocity(btVector3(0, 0, 0));
    }
  }
  ~Pile() {
    for (auto& b : boxes) world.removeRigidBody(b.get());
    world.removeCollisionObject(&floor);
  }
  void run(int steps) {
    for (int i = 0; i < steps; ++i) world.stepSimulation(0.02f, 0);
  }
};

bool sameBits(const btVector3& a, const btVector3& b) {
  return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0;
}

TEST(DynamicsWorld, StepsBodiesExactlyAsBulletsOwnWorldDoes) {
  struct Case {
    const char* what;
    bool swept, damped, still;
  } cases[] = {
      {"plain bodies", false, false, false},
      {"some bodies swept", true, false, false},
      {"some bodies damped", false, true, false},
      {"some bodies not turning", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pile<btDiscreteDynamicsWorld, btSequentialImpulseConstraintSolver> bullet(c.swept, c.damped,
                                                                              c.still);
    Pile<physics_detail::DynamicsWorld, physics_detail::ConstraintSolver> ours(c.swept, c.damped,
                                                                               c.still);
    bullet.run(150);
    ours.run(150);
    for (size_t i = 0; i < bullet.boxes.size(); ++i) {
      const btRigidBody& a = *bullet.boxes[i];
      const btRigidBody& b = *ours.boxes[i];
      EXPECT_TRUE(sameBits(a.getWorldTransform().getOrigin(), b.getWorldTransform().getOrigin()))
          << "box " << i;
      for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(sameBits(a.getWorldTransform().getBasis()[row],
                             b.getWorldTransform().getBasis()[row]))
            << "box " << i;
      EXPECT_TRUE(sameBits(a.getLinearVelocity(), b.getLinearVelocity())) << "box " << i;
      EXPECT_TRUE(sameBits(a.getAngularVelocity(), b.getAngularVelocity())) << "box " << i;
    }
    // The box held from turning never turned: its solver pass went without the gyroscopic term.
    if (c.still) {
      EXPECT_EQ(ours.boxes[2]->getAngularVelocity(), btVector3(0, 0, 0));
    }
    // The pile came to rest on the floor rather than flying through it.
    EXPECT_GT(ours.boxes.front()->getWorldTransform().getOrigin().y(), -0.5f);
  }
}

}  // namespace
}  // namespace rp::test
