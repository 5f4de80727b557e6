#pragma once
// Bullet's own parts put together as a world of the given kind, for tests that step Bullet with
// no scene around it.
#include <btBulletDynamicsCommon.h>

namespace rp::test {

template <class World = btDiscreteDynamicsWorld,
          class Solver = btSequentialImpulseConstraintSolver>
struct BulletWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  Solver solver;
  World world{&dispatcher, &broadphase, &solver, &config};
};

}  // namespace rp::test
