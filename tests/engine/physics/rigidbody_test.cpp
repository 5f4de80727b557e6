// A rigid body's motion: the four force modes, drag, constraints, teleports by transform and
// kinematic moves.
#include "tests/engine/physics/physics_test_support.h"

namespace rp::test {
namespace {

// The length of one fixed step, from which the expected values are worked out; it has to match the
// step the runtime uses.
constexpr float kStep = 0.02f;

class RigidbodyMotion : public PhysicsTest {
 protected:
  Rigidbody& freeBody(const std::string& name, Vec3 at, float mass = 1) {
    GameObject& o = object(name, at);
    box(o, Vec3(1));
    return body(o, mass);
  }
};

TEST_F(RigidbodyMotion, ForceModesScaleWithMassAndTimeAsNamed) {
  // Force and Impulse divide by mass, Force and Acceleration multiply by the step. On 10 kg, Force
  // gives 10 / 10 × 0.02 = 0.02 m/s and Impulse gives 10 / 10 = 1 m/s.
  struct Case {
    ForceMode mode;
    float lightDv, heavyDv;  // for 10 N-ish along x on 1 kg and 10 kg, after one step
  } cases[] = {
      {ForceMode::Force, 10 * kStep, 1 * kStep},
      {ForceMode::Acceleration, 10 * kStep, 10 * kStep},
      {ForceMode::Impulse, 10, 1},
      {ForceMode::VelocityChange, 10, 10},
  };
  float z = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    // Bodies of earlier rounds stay in the world. Moving 5 m along z for each new one keeps the
    // unit boxes from touching, since the pushes act along x.
    Rigidbody& light = freeBody("Light", Vec3(0, 0, z += 5), 1);
    Rigidbody& heavy = freeBody("Heavy", Vec3(0, 0, z += 5), 10);
    step();
    light.AddForce(Vec3(10, 0, 0), c.mode);
    heavy.AddForce(Vec3(10, 0, 0), c.mode);
    EXPECT_EQ(light.velocity, Vec3(0)) << "forces act in the next step";
    step();
    EXPECT_NEAR(light.velocity.x, c.lightDv, 1e-4f);
    EXPECT_NEAR(heavy.velocity.x, c.heavyDv, 1e-4f);
    step();
    EXPECT_NEAR(light.velocity.x, c.lightDv, 1e-4f) << "consumed by one step";
  }
}

TEST_F(RigidbodyMotion, RelativeForcesAndTorquesFollowTheBodysAxes) {
  Rigidbody& rb = freeBody("Boat", Vec3(0));
  rb.transform().setEulerAngles(Vec3(0, 90, 0));  // bow (+z) now points along +x
  step();
  // VelocityChange leaves mass and inertia out, so the amounts 2 and 1 appear unchanged in the
  // velocities and just their directions turn.
  rb.AddRelativeForce(Vec3(0, 0, 2), ForceMode::VelocityChange);
  rb.AddRelativeTorque(Vec3(1, 0, 0), ForceMode::VelocityChange);
  step();
  EXPECT_NEAR(rb.velocity.x, 2, 1e-4f);
  EXPECT_NEAR(rb.velocity.z, 0, 1e-4f);
  // The body's own x axis is the world's -z after the turn.
  EXPECT_NEAR(rb.angularVelocity.z, -1, 1e-3f);
}

TEST_F(RigidbodyMotion, ForceAtAPointOffTheCentreAlsoTurns) {
  Rigidbody& rb = freeBody("Prop", Vec3(0));
  step();
  rb.AddForceAtPosition(Vec3(1, 0, 0), Vec3(0, 0, 0), ForceMode::Impulse);
  step();
  EXPECT_NEAR(glm::length(rb.angularVelocity), 0, 1e-5f);
  // The first push has moved the body slightly along x, but an offset along the line of the force
  // adds no torque. With the unit cube's inertia of 1/6, a lever of 0.5 m gives about -3 rad/s
  // before damping.
  rb.AddForceAtPosition(Vec3(1, 0, 0), Vec3(0, 0.5f, 0), ForceMode::Impulse);
  step();
  // (0, 0.5, 0) × (1, 0, 0) points along -z.
  EXPECT_LT(rb.angularVelocity.z, -0.5f);
  EXPECT_NEAR(rb.angularVelocity.x, 0, 1e-4f);
}

// Boats settle at a top speed of push / drag: each step divides the velocity by 1 + drag × dt.
TEST_F(RigidbodyMotion, DragDampsVelocityPerStep) {
  Rigidbody& rb = freeBody("Boat", Vec3(0));
  rb.drag = 2;
  rb.angularDrag = 0;
  rb.velocity = Vec3(10, 0, 0);
  rb.angularVelocity = Vec3(0, 1, 0);
  step();
  EXPECT_NEAR(rb.velocity.x, 10 / (1 + 2 * kStep), 1e-4f);
  EXPECT_NEAR(rb.angularVelocity.y, 1, 1e-5f);
  // The speed settles where v = (v + 6 × 0.02) / 1.04, which is 3. The push has to be added before
  // the division; the other order would settle at 3.12. After 500 steps nothing noticeable is left
  // of the starting speed.
  for (int i = 0; i < 500; ++i) {
    rb.AddForce(Vec3(6, 0, 0), ForceMode::Acceleration);
    step();
  }
  EXPECT_NEAR(rb.velocity.x, 3, 1e-3f);
}

TEST_F(RigidbodyMotion, SpinIsClippedAtTheMaximumAngularVelocity) {
  Rigidbody& rb = freeBody("Boat", Vec3(0));
  rb.AddTorque(Vec3(0, 1e6f, 0));
  step();
  // The limit of 7 rad/s is the body's default, as the test sets none.
  EXPECT_NEAR(glm::length(rb.angularVelocity), 7, 1e-3f);
}

TEST_F(RigidbodyMotion, FrozenPositionHoldsUnderForcesAndReleasesWhenCleared) {
  world.setGravity(Vec3(0, -9.81f, 0));
  Rigidbody& rb = freeBody("Boat", Vec3(1, 2, 3));
  rb.constraints = RigidbodyConstraints::FreezePosition;
  // Pushes in two modes, besides gravity, so that a freeze that missed one of these paths would
  // show as drift. The position is compared exactly.
  for (int i = 0; i < 20; ++i) {
    rb.AddForce(Vec3(50, 0, 50));
    rb.AddForce(Vec3(0, 0, 1), ForceMode::VelocityChange);
    rb.AddTorque(Vec3(0, 1, 0), ForceMode::VelocityChange);
    step();
  }
  EXPECT_EQ(rb.transform().position(), Vec3(1, 2, 3));
  EXPECT_EQ(rb.velocity, Vec3(0));
  EXPECT_GT(rb.angularVelocity.y, 1) << "rotation stays free";
  // Writes the field directly instead of going through AddForce; the next step must clear it as
  // well.
  rb.velocity = Vec3(5, 5, 5);
  step();
  EXPECT_EQ(rb.velocity, Vec3(0)) << "writes on frozen axes are dropped";

  rb.RemoveConstraints();
  rb.AddForce(Vec3(0, 0, 1), ForceMode::VelocityChange);
  step(5);
  EXPECT_LT(rb.transform().position().y, 2);
  EXPECT_GT(rb.transform().position().z, 3);
}

TEST_F(RigidbodyMotion, SettingTheTransformTeleportsAndKeepsTheVelocity) {
  Rigidbody& rb = freeBody("Boat", Vec3(0));
  rb.velocity = Vec3(0, 0, 1);
  step();
  EXPECT_NEAR(rb.transform().position().z, kStep, 1e-5f);
  // The body keeps its 1 m/s along world z although it is turned, so the step after the teleport
  // carries it from z = 0 to 0.02 again.
  rb.transform().setPosition(Vec3(10, 0, 0));
  rb.transform().setEulerAngles(Vec3(0, 90, 0));
  step();
  EXPECT_NEAR(rb.transform().position().x, 10, 1e-5f);
  EXPECT_NEAR(rb.transform().position().z, kStep, 1e-5f);
  EXPECT_NEAR(rb.transform().eulerAngles().y, 90, 1e-3f);
  EXPECT_NEAR(rb.velocity.z, 1, 1e-5f);
}

TEST_F(RigidbodyMotion, TeleportingAParentMovesTheBodyBelowIt) {
  GameObject& spawn = object("Spawn", Vec3(0));
  GameObject& boat = object("Boat", Vec3(0, 0, 1), &spawn);
  box(boat, Vec3(1));
  body(boat);
  step();
  // The boat's local position is not touched. The world has to notice that its world position
  // changed through the parent, to (5, 0, 0) + (0, 0, 1).
  spawn.transform().setPosition(Vec3(5, 0, 0));
  step();
  EXPECT_NEAR(glm::distance(boat.transform().position(), Vec3(5, 0, 1)), 0, 1e-5f);
}

TEST_F(RigidbodyMotion, KinematicMoveTravelsThereAndPushesWhatIsInTheWay) {
  Rigidbody& log = freeBody("Log", Vec3(0));
  log.isKinematic = true;
  // The unit boxes start with a gap of 0.2 m. The log advances 0.1 m per step, so it reaches the
  // prop after two steps and pushes for the rest, ending with its front face at x = 1.5.
  Rigidbody& prop = freeBody("Prop", Vec3(1.2f, 0, 0));
  step();
  for (int i = 1; i <= 10; ++i) {
    log.MovePosition(Vec3(0.1f * float(i), 0, 0));
    step();
    EXPECT_NEAR(log.transform().position().x, 0.1f * float(i), 1e-5f);
  }
  // A kinematic body's velocity follows from the distance moved: 0.1 m in 0.02 s is 5 m/s.
  EXPECT_NEAR(log.velocity.x, 0.1f / kStep, 1e-2f);
  EXPECT_GT(prop.velocity.x, 1) << "the prop was shoved along";
  EXPECT_GT(prop.transform().position().x, 1.5f);
}

TEST_F(RigidbodyMotion, GravityPullsOnlyBodiesThatUseIt) {
  // A runtime of its own is needed to see the default, because the fixture sets gravity to zero in
  // its constructor.
  Runtime fresh;
  EXPECT_EQ(PhysicsWorld::of(fresh).gravity(), Vec3(0, -9.81f, 0)) << "the default";
  world.setGravity(Vec3(0, -10, 0));
  Rigidbody& falls = freeBody("Falls", Vec3(0));
  Rigidbody& floats = freeBody("Floats", Vec3(5, 0, 0));
  floats.useGravity = false;
  // 50 steps of 0.02 s make one second, so the falling body reaches 10 m/s.
  step(50);
  EXPECT_NEAR(falls.velocity.y, -10, 1e-3f);
  EXPECT_EQ(floats.velocity, Vec3(0));
}

}  // namespace
}  // namespace rp::test

namespace rp::test {
namespace {

// What the game added for a step, as the force and torque that acted over it: a probe weighs a
// push against what caused it, whatever mode it came in.
TEST_F(RigidbodyMotion, TheLastStepsAdditionsReadAsTheForceAndTorqueOverIt) {
  // Each mode is turned back into newtons: accelerations and velocity changes are multiplied by
  // the mass, impulses and velocity changes divided by the step. VelocityChange gives 10 × 2 /
  // 0.02 = 1000.
  struct Case {
    ForceMode mode;
    float force;  // newtons along x for 10 added on a 2 kg body over a 0.02 s step
  } cases[] = {
      {ForceMode::Force, 10},
      {ForceMode::Acceleration, 20},
      {ForceMode::Impulse, 10 / kStep},
      {ForceMode::VelocityChange, 20 / kStep},
  };
  float z = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    Rigidbody& rb = freeBody("Body", Vec3(0, 0, z += 5), 2);
    step();
    rb.AddForce(Vec3(10, 0, 0), c.mode);
    // A second push in another mode in the same step; the two must add up, and its share is read
    // on z.
    rb.AddForce(Vec3(0, 0, 1), ForceMode::Force);
    step();
    EXPECT_NEAR(rb.lastForce().x, c.force, 1e-2f);
    EXPECT_NEAR(rb.lastForce().z, 1, 1e-4f);
    step();
    EXPECT_EQ(rb.lastForce(), Vec3(0)) << "a step with nothing added";
  }
}

TEST_F(RigidbodyMotion, AnAngularAccelerationReadsAsTheTorqueThatTurnsTheBodyAsMuch) {
  // Equal mass and shape give both bodies the same inertia, so the same torque must turn them
  // alike. A unit cube of 3 kg has inertia 0.5, which makes the angular acceleration (0, 4, 1) a
  // torque of (0, 2, 0.5).
  Rigidbody& spun = freeBody("Spun", Vec3(0), 3);
  Rigidbody& twin = freeBody("Twin", Vec3(0, 0, 5), 3);
  step();
  spun.AddTorque(Vec3(0, 4, 1), ForceMode::Acceleration);
  step();
  // Copied before the twin's step, because lastTorque tells of the latest step and nothing is
  // added to this body in the next.
  const Vec3 torque = spun.lastTorque(), turned = spun.angularVelocity;
  EXPECT_GT(torque.y, 0);
  twin.AddTorque(torque, ForceMode::Force);
  step();
  EXPECT_NEAR(twin.angularVelocity.y, turned.y, 1e-5f);
  EXPECT_NEAR(twin.angularVelocity.z, turned.z, 1e-5f);
  EXPECT_NEAR(twin.lastTorque().y, torque.y, 1e-5f) << "a torque reads as itself";
}

}  // namespace
}  // namespace rp::test
