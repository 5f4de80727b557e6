#include "engine/physics/dynamics_world.h"

#include <cmath>

namespace rp::physics_detail {
namespace {

bool isNegativeZero(btScalar x) { return x == 0 && std::signbit(x); }

bool isFinite(const btVector3& v) {
  return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

// Whether the body's implicit gyroscopic term would add nothing but zeros to its torque impulse.
bool gyroscopicTermAddsNothing(const btRigidBody& body, btScalar timeStep) {
  const btVector3& w = body.getAngularVelocity();
  if (w.x() != 0 || w.y() != 0 || w.z() != 0) return false;
  // With finite inertia and orientation every step of the term multiplies zeros: zeros result.
  if (!isFinite(body.getLocalInertia())) return false;
  // The solver's impulse from the body's torque, computed as the solver does: adding a positive
  // zero would turn a negative zero positive.
  btVector3 impulse = body.getTotalTorque() * body.getInvInertiaTensorWorld() * timeStep;
  return !isNegativeZero(impulse.x()) && !isNegativeZero(impulse.y()) &&
         !isNegativeZero(impulse.z());
}

}  // namespace

void ConstraintSolver::convertBodies(btCollisionObject** bodies, int numBodies,
                                     const btContactSolverInfo& info) {
  stillBodies.resize(0);
  for (int i = 0; i < numBodies; ++i) {
    btRigidBody* body = btRigidBody::upcast(bodies[i]);
    if (!body || !body->getInvMass()) continue;
    if (!(body->getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY)) continue;
    if (!gyroscopicTermAddsNothing(*body, info.m_timeStep)) continue;
    body->setFlags(body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    stillBodies.push_back(body);
  }
  btSequentialImpulseConstraintSolver::convertBodies(bodies, numBodies, info);
  for (int i = 0; i < stillBodies.size(); ++i)
    stillBodies[i]->setFlags(stillBodies[i]->getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
}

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
