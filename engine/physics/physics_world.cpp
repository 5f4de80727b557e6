/*
 * Drives Bullet through one fixed step and exposes it as the PhysicsWorld service, whose methods
 * mostly forward to WorldImpl. A step brings in scene changes, picks a substep count, then for
 * each substep integrates bodies, runs Bullet and collects touching pairs. Only after the last
 * substep are poses written back and events delivered. Settings such as gravity and the substep
 * limits live in WorldImpl and are read when a step needs them.
 */
#include "engine/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/physics/world_impl.h"

namespace rp {
namespace physics_detail {

// Bullet's broadphase filter sees whole bodies; this sees the colliders inside a compound body,
// whose layers may differ.
bool childShapesMayCollide(const btCollisionShape* a, const btCollisionShape* b) {
  auto* ra = static_cast<const ColliderRecord*>(a->getUserPointer());
  auto* rb = static_cast<const ColliderRecord*>(b->getUserPointer());
  // A shape without a record, or a record without a layer matrix, is let through.
  if (!ra || !rb || !ra->layers) return true;
  return ra->layers->collides(ra->layer, rb->layer);
}

WorldImpl::WorldImpl(Runtime& runtime) : rt(runtime), log(runtime.log()) {
  // These callbacks are globals of Bullet, shared by every world in the process, so the function
  // finds its layer matrix through the collider record and not through a world.
  gCompoundChildShapePairCallback = &childShapesMayCollide;
  gCompoundCompoundChildShapePairCallback = &childShapesMayCollide;
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  dispatcher.setNearCallback(&WorldImpl::overlapNearCallback);
  // We integrate gravity, forces and drag ourselves; static bounds are refreshed when they move.
  world.setGravity(btVector3(0, 0, 0));
  world.setForceUpdateAllAabbs(false);
  // Push overlapping bodies apart by position alone: correcting through velocity would leave a
  // boat that touched a bank drifting away from it.
  world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
}

// Bullet's world keeps raw pointers to its objects, so they are taken out while both sides still
// exist.
WorldImpl::~WorldImpl() {
  for (auto& c : colliders)
    if (c->own && c->bound) world.removeCollisionObject(c->own.get());
  for (auto& b : bodies) detach(*b);
}

void WorldImpl::step(float dt) {
  deadColliders.clear();
  deadBodies.clear();
  // Written this way round so that a NaN step is turned away along with zero and negative ones.
  if (!(dt > 0)) return;
  flushStructure();
  syncFromScene();
  int n = substepsFor(dt);
  lastSubsteps = n;
  float h = dt / float(n);
  tracker.beginStep();
  for (int i = 0; i < n; ++i) {
    substepNow = i;
    for (auto& b : bodies) {
      if (!b->inWorld) continue;
      if (b->dynamic())
        integrate(*b, h);
      else if (b->moving)
        moveKinematic(*b, float(i + 1) / float(n));
      // Saved before Bullet resolves contacts, which changes the velocities.
      b->linearBefore = b->bt->getLinearVelocity();
      b->angularBefore = b->bt->getAngularVelocity();
    }
    if (i == n - 1) noteBounds();
    if (stepTimes) {
      auto start = std::chrono::steady_clock::now();
      // A maximum of 0 substeps makes Bullet advance by exactly h in one go instead of cutting
      // time into its own fixed steps.
      world.stepSimulation(h, 0);
      stepTimes->bullet += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } else {
      world.stepSimulation(h, 0);
    }
    for (auto& b : bodies)
      if (b->inWorld) followBody(*b);
    collectPairs(i);
  }
  for (auto& b : bodies) closeStep(*b, dt);
  writeBack();
  aabbsStale = true;
  rayGridStale = true;
  // Comes last, so that handlers find the step's poses written back and both stale flags already
  // set.
  deliverEvents();
}

int WorldImpl::substepsFor(float dt) const {
  // The small subtraction absorbs rounding: a ratio that should be 2 but comes out as 2.0000002
  // stays at 2 substeps, while 1.5 still becomes 2.
  int n = std::max(1, int(std::ceil(dt / maxSubstep - 1e-4f)));
  for (const auto& b : bodies) {
    if (!b->inWorld || !b->dynamic() || !b->hasSolids()) continue;
    // At speed 20 with dt 0.02 a body travels 0.4; with a thickness of 0.15 that asks for at least
    // 3 substeps.
    float travel = b->bt->getLinearVelocity().length() * dt;
    if (travel > b->thickness) n = std::max(n, int(std::ceil(travel / b->thickness)));
  }
  // The cap wins over both demands, so a very fast body may still cover more than its thickness in
  // one substep.
  return std::clamp(n, 1, maxSubsteps);
}

void WorldImpl::warn(const GameObject& object, const std::string& text) {
  log.warn(object.path() + ": " + text);
}

Pose objectPose(const GameObject& object) {
  return {object.transform().position(), object.transform().rotation()};
}

Pose colliderPose(const GameObject& object, Vec3 center) {
  const Transform& t = object.transform();
  if (center == Vec3(0)) return objectPose(object);
  return {t.transformPoint(center), t.rotation()};
}

// Folds the transform versions from the object up to, but not including, `stop` into one number to
// compare; a null `stop` goes up to the root. The unsigned sum may wrap harmlessly. It relies on
// versions only counting up, since changes in opposite directions could cancel out.
uint32_t chainVersion(const GameObject& object, const GameObject* stop) {
  uint32_t sum = 0;
  for (const GameObject* o = &object; o && o != stop; o = o->parent())
    sum += o->transform().version();
  return sum;
}

}  // namespace physics_detail

// ---- the service ----

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : impl_(std::make_unique<physics_detail::WorldImpl>(runtime)) {}

// Defined here because unique_ptr needs the complete WorldImpl to delete it, and the header only
// declares that type.
PhysicsWorld::~PhysicsWorld() = default;

// Creates the world on first use; the runtime owns it, so callers only borrow the reference.
PhysicsWorld& PhysicsWorld::of(Runtime& runtime) {
  if (auto* w = runtime.service<PhysicsWorld>()) return *w;
  return runtime.addService(std::make_unique<PhysicsWorld>(runtime));
}

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }
void PhysicsWorld::setGravity(Vec3 gravity) { impl_->gravity = gravity; }

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!LayerMatrix::valid(layerA) || !LayerMatrix::valid(layerB)) {
    impl_->log.error("IgnoreLayerCollision: layers run from 0 to 31, got " +
                     std::to_string(layerA) + " and " + std::to_string(layerB));
    return;
  }
  // An unchanged setting returns early and spares the refresh. A real change needs it, because
  // Bullet asks the pair filter when a pair forms and not again for pairs it already holds.
  if (impl_->layers.ignored(layerA, layerB) == ignore) return;
  impl_->layers.setIgnore(layerA, layerB, ignore);
  impl_->refreshAllProxies();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  return impl_->layers.ignored(layerA, layerB);
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                const RaycastOptions& options) {
  return impl_->raycast(origin, direction, maxDistance, options);
}

void PhysicsWorld::setMaxSubstep(float seconds) {
  // substepsFor divides by this value, so zero, negative and NaN are ignored and the old limit
  // stays.
  if (seconds > 0) impl_->maxSubstep = seconds;
}
// At least 1, since the clamp in substepsFor needs its upper bound not to fall below its lower
// one.
void PhysicsWorld::setMaxSubsteps(int count) { impl_->maxSubsteps = std::max(1, count); }
int PhysicsWorld::lastSubstepCount() const { return impl_->lastSubsteps; }
void PhysicsWorld::measureStepTimes(StepTimes* times) { impl_->stepTimes = times; }

void PhysicsWorld::physicsStep(float dt) {
  // The clock is read only while someone is measuring.
  if (!impl_->stepTimes) return impl_->step(dt);
  auto start = std::chrono::steady_clock::now();
  impl_->step(dt);
  impl_->stepTimes->world += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void PhysicsWorld::sceneUnloading() {
  // Everything of the old scene goes at once; nobody is left to hear about it.
  impl_->unloading = true;
  impl_->pendingExits.clear();
}

void PhysicsWorld::sceneLoaded() { impl_->unloading = false; }

void PhysicsWorld::add(Collider& collider) { impl_->addCollider(collider); }
void PhysicsWorld::remove(Collider& collider) { impl_->removeCollider(collider); }
void PhysicsWorld::forget(Collider& collider) { impl_->forgetCollider(collider); }
void PhysicsWorld::add(Rigidbody& body) { impl_->addBody(body); }
void PhysicsWorld::remove(Rigidbody& body) { impl_->removeBody(body); }

Rigidbody* PhysicsWorld::attachedRigidbody(const Collider& collider) const {
  physics_detail::BodyRecord* b = impl_->ownerOf(collider.gameObject());
  return b ? b->rb : nullptr;
}

}  // namespace rp
