#include "engine/physics/dynamics_world.h"

namespace rp::physics_detail {

void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->isStaticOrKinematicObject()) continue;
    // Velocities are scaled by (1 - damping) to the power of the step: exactly one at zero.
    if (body->getLinearDamping() != 0 || body->getAngularDamping() != 0)
      body->applyDamping(timeStep);
    // Where the body would go unhindered: its bounds cover the way there.
    body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
  }
}

void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0)
      return btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
  }
  releasePredictiveContacts();
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
    m_nonStaticRigidBodies[i]->setHitFraction(1);
}

}  // namespace rp::physics_detail
