#pragma once
// The physics world's insides: Bullet's objects and our records of every enabled collider and
// rigid body. Its operations are spread over world_structure.cpp (which Bullet object stands
// for which collider), world_bodies.cpp (a body's shape and mass), pair_filter.cpp (which pairs
// may touch), world_sync.cpp (scene to Bullet and back), world_events.cpp (pairs and their
// delivery) and world_raycast.cpp.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/contact.h"
#include "engine/core/game_object.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/dynamics_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/pair_tracker.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/ray_grid.h"
#include "engine/physics/raycast.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_factory.h"

namespace rp {
class Log;
class Runtime;
}  // namespace rp

namespace rp::physics_detail {

struct BodyRecord;

// What a Bullet collision object's user index says its user pointer is.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

// Solid contacts count while the surfaces are closer than this (metres); triggers need overlap.
inline constexpr float kContactOffset = 0.01f;

struct ColliderRecord {
  uint32_t id = 0;
  Collider* collider = nullptr;
  GameObject* object = nullptr;
  const LayerMatrix* layers = nullptr;  // for Bullet's per-child filter
  BodyRecord* body = nullptr;           // null: static
  bool alive = true;
  bool bound = false;    // placed into Bullet (or found invalid) for its present owner
  bool invalid = false;  // its data made no shape; reported once per edit
  // The collider's settings as applied, to notice edits.
  bool trigger = false;
  int layer = 0;
  ShapeKey key;
  Vec3 center{0};
  float friction = 0, bounciness = 0;
  Vec3 scale{1};
  GameObject* parent = nullptr;
  uint32_t chain = 0;  // transform versions up to the body's object (static: to the root)

  BuiltShape built;
  std::unique_ptr<btCollisionObject> own;  // static colliders and every trigger
  Pose local;  // colliders of a body: pose relative to the body's object
  btTransform boundsAt = btTransform::getIdentity();  // volumes on a body: see BodyRecord

  uint32_t layerBit() const { return 1u << layer; }
  bool hasShape() const { return built.shape != nullptr; }
};

struct BodyRecord {
  uint32_t id = 0;
  Rigidbody* rb = nullptr;
  GameObject* object = nullptr;
  bool alive = true;
  bool dirty = true;  // shape or mass properties must be rebuilt before Bullet sees it again
  bool inWorld = false;

  std::unique_ptr<btRigidBody> bt;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderRecord*> solids;    // in id order
  std::vector<ColliderRecord*> children;  // the solids with a shape, in compound order
  std::vector<ColliderRecord*> triggers;
  uint32_t solidLayers = 0;
  float thickness = 1;

  // The component's settings as applied, to notice edits.
  float mass = 1;
  bool kinematic = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  Vec3 com{0};
  Vec3 velocity{0}, angularVelocity{0};  // as last written to the component
  btVector3 linearFactor{1, 1, 1}, angularFactor{1, 1, 1};
  GameObject* parent = nullptr;
  uint32_t chain = 0;
  bool warnedMass = false;
  // Where Bullet last worked out the body's bounds (the last substep began there); a body still
  // there needs no new bounds before a ray.
  btTransform boundsAt = btTransform::getIdentity();
  btMatrix3x3 writtenBasis = btMatrix3x3::getIdentity();  // the rotation last written back

  // Velocity going into the present substep, before contacts change it: impact speed.
  btVector3 linearBefore{0, 0, 0}, angularBefore{0, 0, 0};
  // A kinematic body's travel in the present step (MovePosition, MoveRotation).
  bool moving = false;
  Pose from, to;

  bool dynamic() const { return !kinematic; }
  // What a contact can push: a dynamic body not frozen on every axis (opponents wait frozen for
  // the release; nothing they touch until then needs contact work).
  bool movable() const { return dynamic() && !frozen(constraints, RigidbodyConstraints::FreezeAll); }
  bool hasSolids() const { return !children.empty(); }
  // The body object's pose from the simulated centre of mass.
  Pose objectPose() const { return toPose(bt->getWorldTransform()) * Pose{-com, Quat(1, 0, 0, 0)}; }
};

// A removed collider's exit, delivered after the next step.
struct PendingExit {
  bool trigger = false;
  const Collider* self = nullptr;  // the receiving collider, to forget it if destroyed first
  GameObject* selfObject = nullptr;
  GameObject* selfBody = nullptr;
  Contact contact;
};

struct WorldImpl;

// Bullet asks this whether two broadphase proxies may ever touch.
struct PairFilter : btOverlapFilterCallback {
  explicit PairFilter(const WorldImpl& w) : world(w) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
  const WorldImpl& world;
};

// Bullet's dispatcher, knowing whose world it serves so that its pair callback can reach it.
struct Dispatcher : btCollisionDispatcher {
  Dispatcher(btCollisionConfiguration* config, WorldImpl& world)
      : btCollisionDispatcher(config), owner(world) {}
  WorldImpl& owner;
};

struct WorldImpl {
  explicit WorldImpl(Runtime& runtime);
  ~WorldImpl();

  Runtime& rt;
  Log& log;
  LayerMatrix layers;
  PairFilter filter{*this};
  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher{&config, *this};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btSphereShape placeholder{0.05f};  // the shape of a body without solid colliders

  Vec3 gravity{0, -9.81f, 0};
  float maxSubstep = 0.02f;
  int maxSubsteps = 8;
  int lastSubsteps = 0;
  int substepNow = 0;  // the substep Bullet is in, for the volumes' overlaps
  PhysicsWorld::StepTimes* stepTimes = nullptr;  // where benchmarks collect step times
  bool aabbsStale = false;  // bodies may have moved since Bullet last refreshed their bounds
  RayGrid rayGrid;
  bool rayGridStale = true;   // things moved since the ray grid was last brought up to date
  bool rayGridRefile = true;  // objects came or went: the grid is filed afresh
  std::vector<btCollisionObject*> movedStatics;  // static objects moved since then
  bool unloading = false;
  bool structureDirty = false;
  bool bodiesDirty = false;  // some body waits to be rebuilt (a ray asks this every time)
  uint32_t nextId = 1;

  std::vector<std::unique_ptr<ColliderRecord>> colliders;  // in id order
  std::vector<std::unique_ptr<BodyRecord>> bodies;         // in id order
  std::unordered_map<const Collider*, ColliderRecord*> colliderIndex;
  std::unordered_map<const GameObject*, BodyRecord*> bodyByObject;
  // Removed records live on until the next step: an event being delivered may still hold them.
  std::vector<std::unique_ptr<ColliderRecord>> deadColliders;
  std::vector<std::unique_ptr<BodyRecord>> deadBodies;

  PairTracker tracker;
  std::vector<PendingExit> pendingExits;
  std::vector<PairEvent> events;  // scratch, reused every step

  // ---- the step (physics_world.cpp) ----
  void step(float dt);
  int substepsFor(float dt) const;

  // ---- structure (world_structure.cpp) ----
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void addBody(Rigidbody& rb);
  void removeBody(Rigidbody& rb);
  void flushStructure();
  BodyRecord* ownerOf(const GameObject& object) const;
  void bind(ColliderRecord& c, BodyRecord* owner);
  void unbind(ColliderRecord& c);
  void rebind(ColliderRecord& c) {
    BodyRecord* owner = c.body;
    unbind(c);
    bind(c, owner);
  }
  void rebuildBody(BodyRecord& b);
  void markRebuild(BodyRecord& b) {
    b.dirty = true;
    bodiesDirty = true;
  }
  btCollisionShape* assembleShape(BodyRecord& b);
  float validMass(BodyRecord& b);
  void applyMass(BodyRecord& b);
  void applyConstraints(BodyRecord& b);
  void detach(BodyRecord& b);
  void refreshProxy(ColliderRecord& c);
  void refreshAllProxies();

  // ---- scene to Bullet and back (world_sync.cpp) ----
  void syncFromScene();
  void syncCollider(ColliderRecord& c);
  void syncBody(BodyRecord& b);
  void applyImpulses(BodyRecord& b);
  // Keeps what the game added for this step, as forces over it, for probes; then clears it.
  void closeStep(BodyRecord& b, float dt);
  void integrate(BodyRecord& b, float h);
  void moveKinematic(BodyRecord& b, float fraction);
  void followBody(BodyRecord& b);
  void noteBounds();
  void refreshMovedBounds();
  void noteMovedStatic(btCollisionObject& object);
  void refreshRayGrid();
  void objectsChanged() { rayGridRefile = true; }
  void writeBack();

  // ---- events (world_events.cpp, trigger_overlap.cpp) ----
  static void overlapNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                  const btDispatcherInfo& info);
  // False when neither side is a volume, or the shapes need Bullet's narrowphase.
  bool overlapTrigger(const btCollisionObject& a, const btCollisionObject& b);
  void addHit(ColliderRecord* r0, ColliderRecord* r1, const btVector3& at,
              const btVector3& normalOnB, float distance, int substep);
  void collectPairs(int substep);
  void queueExits(ColliderRecord& c);
  void forgetCollider(const Collider& c);
  void deliverEvents();

  // ---- queries (world_raycast.cpp) ----
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                    const RaycastOptions& options);

  // ---- shared helpers ----
  ColliderRecord* recordOf(const btCollisionObject* object, int childIndex) const;
  void warn(const GameObject& object, const std::string& text);
};

// Whether two child shapes of compounds may touch: their colliders' layers. Shapes that are
// not ours carry no record and always pass.
bool childShapesMayCollide(const btCollisionShape* a, const btCollisionShape* b);

// Poses and versions read from the scene.
Pose objectPose(const GameObject& object);
Pose colliderPose(const GameObject& object, Vec3 center);
// The sum of the transform versions from `object` up to (not including) `stop`: it changes
// whenever one of those transforms changes.
uint32_t chainVersion(const GameObject& object, const GameObject* stop);

}  // namespace rp::physics_detail
