// The physics step of a race level: one player boat, 3 opponents, 10 drifting logs, 20 floating
// props, two banks and 30 trigger volumes, stepped 10,000 times through our world and through
// bare Bullet set up with the same bodies and driven the same way. The figure is the ratio of
// the two times per step: what our syncing, drag, substep checks and events cost on top of
// Bullet itself. The opponents' sensor rays are timed the same way, ours against Bullet's.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"

namespace rp {
namespace {

// At this step the 10,000 steps of a run cover 200 seconds of game time.
constexpr float kDt = 0.02f;
constexpr int kSteps = 10000;
constexpr int kOpponents = 3, kLogs = 10, kProps = 20, kVolumes = 30;
constexpr float kCourseLength = 400;

// ---- the course, shared by both worlds ----

std::vector<Vec3> bankLine(float side) {
  // 21 points 22 apart, from z = -20 to z = 420, so the banks overrun the course by 20 at both
  // ends. The sine moves each point between 7.5 and 10.5 from the centre line.
  std::vector<Vec3> points;
  for (int i = 0; i <= 20; ++i) {
    float z = -20 + float(i) * (kCourseLength + 40) / 20;
    points.push_back({side * (9 + 1.5f * std::sin(float(i))), 0, z});
  }
  return points;
}
// The last of the 30 volumes stands at 10 + 29 * 12.5 = 372.5, inside the course.
Vec3 volumeAt(int i) { return {0, 0, 10 + float(i) * 12.5f}; }
// The pose depends on k and step alone, with no state carried over, so both worlds get the same
// path. Opponent 0 starts at z = 20 and moves at 5 a second; after 200 seconds it would be at
// 1020, which fmod wraps to 220.
Vec3 opponentAt(int k, int step) {
  float t = float(step) * kDt;
  float z = std::fmod(20 + 7 * float(k) + t * (5 + float(k)), kCourseLength);
  return {-4 + 4 * float(k) + std::sin(t + float(k)), 0, z};
}
Vec3 logAt(int k, int step) {
  float t = float(step) * kDt;
  return {6 * std::sin(0.3f * t + float(k)), 0, 30 + float(k) * 35};
}
Vec3 propStart(int k) { return {-6 + float(k % 5) * 3, 0, 15 + float(k) * 18}; }
// Written over each prop's velocity before every step, so what gravity or a contact added in the
// step before is discarded.
Vec3 propVelocity(int k, int step) {
  float t = float(step) * kDt;
  return {0.3f * std::sin(float(k)), std::sin(2 * t + float(k)), 0};
}
// An opponent's three sensor rays, as the game casts them: ahead from the bow, and from either
// side of it, as far as a few boat lengths.
constexpr int kRaysPerOpponent = 3;
constexpr float kSensorReach = 6;
// Rays 0, 1 and 2 start at x offsets of -1, 0 and 1. The hull reaches 1.2 ahead of its centre, so
// a start at 1.4 lies just beyond the bow. The offsets follow the world's axes, whatever the
// boat's heading.
Vec3 sensorOrigin(Vec3 opponent, int ray) { return opponent + Vec3(float(ray - 1), 0.2f, 1.4f); }
// The player's inputs: a stroke along the bow every step and a weave between the banks.
float drive() { return 12 * kDt; }
// One full weave takes about 628 steps, or 12.6 seconds.
float turn(int step) { return 0.8f * std::sin(float(step) * 0.01f); }

// ---- through our world ----

class EventCounter : public Component {
  RP_COMPONENT(EventCounter)
 public:
  // Stays count as well as enters and exits, so this is the number of callbacks delivered, not of
  // things met.
  int events = 0;
  void onTriggerEnter(const Contact&) override { ++events; }
  void onTriggerStay(const Contact&) override { ++events; }
  void onTriggerExit(const Contact&) override { ++events; }
  void onCollisionEnter(const Contact&) override { ++events; }
  void onCollisionExit(const Contact&) override { ++events; }
};
RP_REGISTER(EventCounter)
void EventCounter::reflect(Reflect<EventCounter>& r) { r.field("events", &EventCounter::events); }

// The course built from the engine's own objects and components. It offers the same step() and
// castRays() as BareRiver, so the benchmark templates can take either one; a change to a body here
// needs its match there or the ratio stops comparing like with like.
class OurRiver {
 public:
  OurRiver() : world_(PhysicsWorld::of(rt_)) {
    rt_.log().setEcho(false);
    for (float side : {-1.f, 1.f}) {
      auto& bank = rt_.createObject("Bank").addComponent<BankCollider>();
      bank.points = bankLine(side);
    }
    for (int i = 0; i < kVolumes; ++i) {
      GameObject& v = place("Ring", volumeAt(i));
      v.setTag("ring");
      auto& c = v.addComponent<BoxCollider>();
      // Sizes here are full extents; BareRiver gives Bullet the halves, 8, 2 and 0.5.
      c.size = Vec3(16, 4, 1);
      c.isTrigger = true;
    }
    GameObject& boat = place("Boat", Vec3(0, 0, 0));
    boat.setTag("player");
    boat.addComponent<BoxCollider>().size = Vec3(1, 0.6f, 2.4f);
    // The bow is a child object with a collider of its own, the counterpart of the second child in
    // BareRiver's compound shape.
    GameObject& bow = rt_.createObject("Bow", &boat);
    bow.transform().setLocalPosition(Vec3(0, 0, 1.4f));
    bow.addComponent<SphereCollider>().radius = 0.4f;
    boat_ = &boat.addComponent<Rigidbody>();
    boat_->useGravity = false;
    boat_->drag = 1;
    boat_->angularDrag = 2;
    // Leaves the boat free to slide in the water plane and to yaw; BareRiver does the same with
    // its linear and angular factors.
    boat_->constraints = RigidbodyConstraints::FreezePositionY |
                         RigidbodyConstraints::FreezeRotationX |
                         RigidbodyConstraints::FreezeRotationZ;
    counter_ = &boat.addComponent<EventCounter>();
    for (int k = 0; k < kOpponents; ++k) {
      GameObject& o = place("Opponent", opponentAt(k, 0));
      o.setTag("aiboat");
      o.addComponent<BoxCollider>().size = Vec3(1, 0.6f, 2.4f);
      o.addComponent<Rigidbody>().useGravity = false;
      opponents_.push_back(&o);
    }
    for (int k = 0; k < kLogs; ++k) {
      // Logs get a collider but no Rigidbody, and step() moves them by their transforms.
      GameObject& o = place("Log", logAt(k, 0));
      o.addComponent<CapsuleCollider>().direction = 0;
      logs_.push_back(&o);
    }
    for (int k = 0; k < kProps; ++k) {
      GameObject& o = place("Prop", propStart(k));
      o.addComponent<BoxCollider>().size = Vec3(0.6f);
      props_.push_back(&o.addComponent<Rigidbody>());
    }
    world_.physicsStep(kDt);  // everything in
  }

  // All poses, forces and velocities for step i are written before the physics step, in the same
  // order as in BareRiver.
  void step(int i) {
    // Past the end of the course the boat goes back to the origin. Only its position is written
    // here, so it carries on with the heading it had.
    if (boat_->position().z > kCourseLength) boat_->transform().setPosition(Vec3(0));
    boat_->AddRelativeForce(Vec3(0, 0, drive()), ForceMode::VelocityChange);
    boat_->AddTorque(Vec3(0, turn(i), 0));
    for (int k = 0; k < kOpponents; ++k)
      opponents_[size_t(k)]->transform().setPosition(opponentAt(k, i));
    for (int k = 0; k < kLogs; ++k) logs_[size_t(k)]->transform().setPosition(logAt(k, i));
    for (int k = 0; k < kProps; ++k) props_[size_t(k)]->velocity = propVelocity(k, i);
    world_.physicsStep(kDt);
    substeps_ += world_.lastSubstepCount();
  }
  int events() const { return counter_->events; }
  int substeps() const { return substeps_; }
  // Every opponent's sensor rays; how many met something.
  int castRays() {
    int hits = 0;
    for (GameObject* o : opponents_) {
      RaycastOptions options;
      // Leaves out the casting boat's own body, as BareRiver's Sensor does with self.
      options.excludeBody = o->getComponent<Rigidbody>();
      for (int r = 0; r < kRaysPerOpponent; ++r) {
        Vec3 from = sensorOrigin(o->transform().position(), r);
        hits += world_.raycast(from, Vec3(0, 0, 1), kSensorReach, options) ? 1 : 0;
      }
    }
    return hits;
  }

 private:
  GameObject& place(const char* name, Vec3 at) {
    GameObject& o = rt_.createObject(name);
    o.transform().setPosition(at);
    return o;
  }

  // Must stay declared before world_: members are initialised in declaration order, and the
  // constructor gets world_ from this runtime.
  Runtime rt_;
  PhysicsWorld& world_;
  // The pointers below refer to objects and components made through rt_; nothing in this class
  // frees them.
  Rigidbody* boat_ = nullptr;
  EventCounter* counter_ = nullptr;
  std::vector<GameObject*> opponents_, logs_;
  std::vector<Rigidbody*> props_;
  int substeps_ = 0;
};

// ---- through bare Bullet ----

btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }

// The same course made directly from Bullet's shapes and bodies, as the baseline for OurRiver. The
// vectors at the end own everything, while the world and the other pointers only refer to it.
class BareRiver {
 public:
  BareRiver() {
    world_.setGravity(btVector3(0, -9.81f, 0));
    // Bullet then refreshes the bounds of active objects only. The banks, volumes and logs are
    // kept asleep, so step() has to update the bounds of each log it moves.
    world_.setForceUpdateAllAabbs(false);
    // With the threshold at 0, overlap of any depth is corrected by split impulse, which moves
    // bodies apart without adding to their velocity.
    world_.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
    for (float side : {-1.f, 1.f}) addBank(bankLine(side));
    // One shape serves all 30 volumes, as the hull, log and prop shapes below serve all their
    // bodies.
    auto* ring = keep(std::make_unique<btBoxShape>(btVector3(8, 2, 0.5f)));
    for (int i = 0; i < kVolumes; ++i)
      addStatic(ring, volumeAt(i), btCollisionObject::CF_NO_CONTACT_RESPONSE);
    auto* hull = keep(std::make_unique<btBoxShape>(btVector3(0.5f, 0.3f, 1.2f)));
    // Built without a bounds tree, as it has just two children.
    auto* compound = static_cast<btCompoundShape*>(keep(std::make_unique<btCompoundShape>(false)));
    compound->addChildShape(btTransform::getIdentity(), hull);
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0, 1.4f)),
                            keep(std::make_unique<btSphereShape>(0.4f)));
    boat_ = addBody(compound, 1, Vec3(0));
    // Has to follow addBody: adding a body to the world sets its gravity to the world's, which
    // would overwrite an earlier zero.
    boat_->setGravity(btVector3(0, 0, 0));
    // Bullet multiplies velocity by (1 - damping) to the power of the time step. With damping 1 -
    // e^-1, about 0.632, that is e^-dt, an exponential drag of 1: a factor of about 0.980 per 0.02
    // second step. The angular value does the same for a drag of 2.
    boat_->setDamping(1 - std::exp(-1.f), 1 - std::exp(-2.f));
    boat_->setLinearFactor(btVector3(1, 0, 1));
    boat_->setAngularFactor(btVector3(0, 1, 0));
    for (int k = 0; k < kOpponents; ++k) {
      opponents_.push_back(addBody(hull, 1, opponentAt(k, 0)));
      opponents_.back()->setGravity(btVector3(0, 0, 0));
    }
    auto* log = keep(std::make_unique<btCapsuleShapeX>(0.5f, 1.f));
    for (int k = 0; k < kLogs; ++k) logs_.push_back(addStatic(log, logAt(k, 0), 0));
    auto* prop = keep(std::make_unique<btBoxShape>(btVector3(0.3f, 0.3f, 0.3f)));
    for (int k = 0; k < kProps; ++k) props_.push_back(addBody(prop, 1, propStart(k)));
    world_.stepSimulation(kDt, 0);
  }
  ~BareRiver() {
    // The world must be emptied here because bodies_, objects_ and shapes_ are destroyed before
    // world_, whose own destructor would otherwise reach objects already freed. Going from the
    // last index down keeps the remaining indices valid as objects leave.
    for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i)
      world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
  }

  void step(int i) {
    btTransform pose = boat_->getWorldTransform();
    if (pose.getOrigin().z() > kCourseLength) {
      pose.setOrigin(btVector3(0, 0, 0));
      boat_->setWorldTransform(pose);
    }
    // The basis turns the bow's direction into world axes. On a mass of 1 an impulse of 0.24
    // changes the speed by 0.24, matching OurRiver's VelocityChange.
    boat_->applyCentralImpulse(pose.getBasis() * btVector3(0, 0, drive()));
    boat_->applyTorque(btVector3(0, turn(i), 0));
    for (int k = 0; k < kOpponents; ++k) {
      btTransform t(btQuaternion::getIdentity(), bt(opponentAt(k, i)));
      opponents_[size_t(k)]->setWorldTransform(t);
    }
    for (int k = 0; k < kLogs; ++k) {
      logs_[size_t(k)]->setWorldTransform(
          btTransform(btQuaternion::getIdentity(), bt(logAt(k, i))));
      // A sleeping object's bounds are not refreshed by the step, so without this the broadphase
      // would keep the log where it was first added.
      world_.updateSingleAabb(logs_[size_t(k)]);
    }
    for (int k = 0; k < kProps; ++k) props_[size_t(k)]->setLinearVelocity(bt(propVelocity(k, i)));
    // With no substeps allowed, Bullet takes a single step of exactly kDt rather than dividing the
    // time into fixed steps of its own.
    world_.stepSimulation(kDt, 0);
  }
  int castRays() {
    // Bullet's closest hit, passing by the ray's own boat and the volumes.
    struct Sensor : btCollisionWorld::ClosestRayResultCallback {
      using ClosestRayResultCallback::ClosestRayResultCallback;
      const btCollisionObject* self = nullptr;
      // Asked for each object whose bounds the ray meets, before the exact shape test, so a
      // rejected object costs no shape test. It replaces the base class's group and mask check.
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != self && o->hasContactResponse();
      }
    };
    int hits = 0;
    for (btRigidBody* o : opponents_) {
      for (int r = 0; r < kRaysPerOpponent; ++r) {
        const btVector3& at = o->getWorldTransform().getOrigin();
        btVector3 from = bt(sensorOrigin(Vec3(at.x(), at.y(), at.z()), r));
        // Bullet takes an end point where OurRiver passes a direction and a length; both cover 6
        // units along +z.
        btVector3 to = from + btVector3(0, 0, kSensorReach);
        Sensor sensor(from, to);
        sensor.self = o;
        world_.rayTest(from, to, sensor);
        hits += sensor.hasHit() ? 1 : 0;
      }
    }
    return hits;
  }

 private:
  // Takes ownership and returns a plain pointer, which stays valid as the vector grows because
  // only the unique_ptr moves. Shapes must outlive the objects using them, since Bullet does not
  // own them.
  btCollisionShape* keep(std::unique_ptr<btCollisionShape> s) {
    shapes_.push_back(std::move(s));
    return shapes_.back().get();
  }
  void addBank(const std::vector<Vec3>& line) {
    // Built with a bounds tree, so a body is tested only against the wall pieces near it.
    auto* wall = static_cast<btCompoundShape*>(keep(std::make_unique<btCompoundShape>(true)));
    for (size_t i = 0; i + 1 < line.size(); ++i) {
      Vec3 a = line[i], b = line[i + 1];
      Vec3 along = b - a;
      float length = glm::length(along);
      float yaw = std::atan2(along.x, along.z);
      // Each stretch between two points becomes a box whose z axis is turned along it by yaw. The
      // extra 0.25 at each end makes neighbours overlap at the corners: a stretch 22 long gets a
      // half length of 11.25. Raised by 0.5, the box spans y from -1 to 2.
      auto* part = keep(std::make_unique<btBoxShape>(btVector3(0.25f, 1.5f, length / 2 + 0.25f)));
      wall->addChildShape(
          btTransform(btQuaternion(btVector3(0, 1, 0), yaw), bt((a + b) * 0.5f + Vec3(0, 0.5f, 0))),
          part);
    }
    addStatic(wall, Vec3(0), 0);
  }
  btCollisionObject* addStatic(btCollisionShape* shape, Vec3 at, int flags) {
    objects_.push_back(std::make_unique<btCollisionObject>());
    btCollisionObject* o = objects_.back().get();
    o->setCollisionShape(shape);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(at)));
    o->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
    world_.addCollisionObject(o);
    // Kept asleep so that the step skips its bounds; the state is forced because the ordinary
    // setter can refuse a change.
    o->forceActivationState(ISLAND_SLEEPING);
    return o;
  }
  btRigidBody* addBody(btCollisionShape* shape, float mass, Vec3 at) {
    btVector3 inertia;
    shape->calculateLocalInertia(mass, inertia);
    bodies_.push_back(std::make_unique<btRigidBody>(mass, nullptr, shape, inertia));
    btRigidBody* b = bodies_.back().get();
    // Placed before it joins the world, so its first broadphase bounds are already in the right
    // place.
    b->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(at)));
    world_.addRigidBody(b);
    // Never falls asleep, so the poses and velocities written by step() always act on an active
    // body.
    b->forceActivationState(DISABLE_DEACTIVATION);
    return b;
  }

  // The world holds pointers to the four members above it, so they must be declared first and are
  // destroyed after it.
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  btRigidBody* boat_ = nullptr;
  std::vector<btRigidBody*> opponents_, props_;
  std::vector<btCollisionObject*> logs_;
};

// ---- the benchmarks ----

template <class River>
double secondsFor10000Steps() {
  // Built before the clock starts, and afresh on each call, so every run starts from the same
  // state and construction is not timed.
  River river;
  auto start = std::chrono::steady_clock::now();
  // Starts at 1 because the constructors have already placed everything at step 0.
  for (int i = 1; i <= kSteps; ++i) river.step(i);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <class River>
void BM_RiverStep(benchmark::State& state) {
  double total = 0;
  for (auto _ : state) {
    double seconds = secondsFor10000Steps<River>();
    state.SetIterationTime(seconds);
    total += seconds;
  }
  // For example, 3 seconds in total over 3 iterations is 1e6 * 3 / 30,000 = 100 microseconds per
  // step.
  state.counters["us_per_step"] = 1e6 * total / (double(kSteps) * double(state.iterations()));
}

void BM_PhysicsStep_OurWorld(benchmark::State& state) { BM_RiverStep<OurRiver>(state); }
void BM_PhysicsStep_BareBullet(benchmark::State& state) { BM_RiverStep<BareRiver>(state); }

// Both worlds, alternately, in one run: the ratio is the figure to watch (aim: at most 1.3).
void BM_PhysicsStep_OursOverBare(benchmark::State& state) {
  double ours = 0, bare = 0;
  for (auto _ : state) {
    ours += secondsFor10000Steps<OurRiver>();
    bare += secondsFor10000Steps<BareRiver>();
  }
  double n = double(state.iterations()) * kSteps;
  state.counters["ours_us_per_step"] = 1e6 * ours / n;
  state.counters["bare_us_per_step"] = 1e6 * bare / n;
  state.counters["ratio"] = ours / bare;
  // A separate, shorter run after the timed loop, for the event and substep counts only. The
  // divisor below must match its 2,000 steps.
  OurRiver check;
  for (int i = 1; i <= 2000; ++i) check.step(i);
  state.counters["boat_events_in_2000_steps"] = check.events();
  state.counters["substeps_per_step"] = check.substeps() / 2000.0;
}

// The opponents' sensor rays after every step, in both worlds, timed apart from the steps: what
// a ray costs through our world (its filters, its look-up of what is near, the bounds brought up
// to date after a step) against Bullet's own ray test. The hits show both rays meet things; the
// two worlds are alike in make-up, not step for step, so their counts differ a little.
constexpr int kRaySteps = 2000;

// Adds to hits rather than setting it, so the caller's count runs on over all its iterations.
template <class River>
double raySeconds(int& hits) {
  River river;
  double seconds = 0;
  for (int i = 1; i <= kRaySteps; ++i) {
    river.step(i);
    // The clock covers the rays alone; the step that moves the boats stays outside it.
    auto start = std::chrono::steady_clock::now();
    hits += river.castRays();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  return seconds;
}

void BM_SensorRays_OursOverBare(benchmark::State& state) {
  double ours = 0, bare = 0;
  int ourHits = 0, bareHits = 0;
  for (auto _ : state) {
    ours += raySeconds<OurRiver>(ourHits);
    bare += raySeconds<BareRiver>(bareHits);
  }
  // Two iterations give 2 * 2000 * 3 * 3 = 36,000 rays, which is also the most hits either world
  // can report.
  double rays = double(state.iterations()) * kRaySteps * kOpponents * kRaysPerOpponent;
  state.counters["ours_ns_per_ray"] = 1e9 * ours / rays;
  state.counters["bare_ns_per_ray"] = 1e9 * bare / rays;
  state.counters["ratio"] = ours / bare;
  state.counters["our_hits"] = ourHits;
  state.counters["bare_hits"] = bareHits;
}

// Manual time makes these two report what BM_RiverStep passes to SetIterationTime. The two
// OursOverBare benchmarks go without it, so their reported time includes building the worlds, and
// their counters hold the real figures.
BENCHMARK(BM_PhysicsStep_OurWorld)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PhysicsStep_BareBullet)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PhysicsStep_OursOverBare)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SensorRays_OursOverBare)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace rp
