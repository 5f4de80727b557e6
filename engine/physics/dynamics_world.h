#pragma once
// Bullet's dynamics world with two of its passes cut down to what the game's bodies use. No body
// asks for Bullet's swept (continuous) collision, so the pass that makes predictive contacts for
// such bodies only resets every body's hit fraction; and no body has damping of Bullet's own
// (drag is integrated by the world), so damping would only multiply velocities by one. Both give
// the same bodies, bit for bit, as Bullet's own passes; a body that does ask for either is
// handed to them.
#include <btBulletDynamicsCommon.h>

namespace rp::physics_detail {

class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void predictUnconstraintMotion(btScalar timeStep) override;
  void createPredictiveContacts(btScalar timeStep) override;
};

}  // namespace rp::physics_detail
