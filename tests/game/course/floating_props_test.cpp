// Floating props: the bobbing prop's phase, velocities and spin kicks, and the lift at the water.
#include <cmath>
#include <string>

#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "game/course/floating_object_csharp.h"
#include "game/course/floating_objectzz.h"
#include "game/paddling/water_effect_flag.h"
#include "tests/game/course/course_test_support.h"

namespace rp {
namespace {

constexpr float kPi = 3.14159265358979f;

class BobbingProp : public testing::CourseTest {
 protected:
  // Frames of exactly one fixed step of `step` seconds.
  void useStep(float step) {
    step_ = step;
    rt.time().setMaxDelta(1);
    rt.time().setFixedStep(step);
  }
  void steps(int n) { frames(n, step_); }
  floating_object_csharp& prop() {
    body = &buoy.addComponent<Rigidbody>();
    body->useGravity = false;  // the velocity read back is the one the prop set
    body->angularDrag = 0;
    buoy.addComponent<SphereCollider>().radius = 0.5f;
    return buoy.addComponent<floating_object_csharp>();
  }

  GameObject& buoy = object("Buoy", {0, 0, 0});
  Rigidbody* body = nullptr;
  float step_ = 0.02f;
};

TEST_F(BobbingProp, RisesToFullSpeedAtAQuarterPeriodAndSinksAtThreeQuarters) {
  useStep(kPi / 400);
  floating_object_csharp& p = prop();
  steps(100);
  EXPECT_NEAR(body->velocity.y, 1.0f, 1e-3);
  EXPECT_NEAR(body->velocity.x, p.xMovement, 1e-5);
  EXPECT_EQ(body->velocity.z, 0.0f);
  steps(200);
  EXPECT_NEAR(body->velocity.y, -1.0f, 1e-3);
}

TEST_F(BobbingProp, ThePhaseRestsAtZeroForTwoStepsAtEachReset) {
  useStep(0.25f);
  floating_object_csharp& p = prop();
  steps(12);
  EXPECT_EQ(p.sine, 3.0f);
  steps(1);  // 3.25 passes π
  EXPECT_EQ(p.sine, 0.0f);
  EXPECT_EQ(body->velocity.y, 0.0f);
  steps(1);
  EXPECT_EQ(p.sine, 0.0f);
  EXPECT_EQ(p.sw, 0);
  EXPECT_EQ(body->velocity.y, 0.0f);
  steps(1);
  EXPECT_EQ(p.sine, 0.25f);
}

TEST_F(BobbingProp, DrawsItsDriftAndSpinWithinTheirScales) {
  floating_object_csharp& p = prop();
  p.horizontalSpeed = 2;
  p.spinSpeed = 0.1f;
  frames(1);
  EXPECT_LE(std::abs(p.xMovement), 1.0f);
  for (float torque : {p.xtorque, p.ytorque, p.ztorque}) EXPECT_LE(std::abs(torque), 0.5f);
}

TEST_F(BobbingProp, LeavesTheVelocityToThePhysicsWhileTheBoatRushesPast) {
  useStep(0.02f);
  prop();
  WaterEffectFlag::of(rt).CustomWaterEffectBool = true;
  frames(1, 0.02f);
  body->velocity = Vec3(3, 0, 0);
  steps(20);
  testing::expectNear(body->velocity, {3, 0, 0});
}

TEST_F(BobbingProp, GetsAFreshSpinKickEveryTenSeconds) {
  useStep(0.25f);
  floating_object_csharp& p = prop();
  p.spinSpeed = 0.1f;  // kicks well below the spin limit
  for (int kick = 0; kick < 2; ++kick) {
    steps(38);
    const Vec3 spin = body->angularVelocity;
    steps(1);
    testing::expectNear(body->angularVelocity, spin);
    steps(1);  // the timer reaches ten seconds
    EXPECT_GT(glm::length(body->angularVelocity - spin), 1e-3f) << "kick " << kick;
    EXPECT_EQ(p.timer, 0.0f);
  }
}

TEST_F(BobbingProp, WithoutARigidBodyOnlyThePhaseRuns) {
  auto& p = buoy.addComponent<floating_object_csharp>();
  frames(10);
  EXPECT_GT(p.sine, 0.0f);
}

// One fixed step of a floating body of mass 1 with the lift acting on it.
struct LiftCase {
  const char* what;
  float height;  // of the object above the water
  Vec3 turn;     // the object's rotation, Euler degrees
  float floatHeight;
  float verticalSpeed;
  float bounceDamp;
  float lift;  // expected force on the body, in units of the weight
};

class LiftAtTheWater : public testing::CourseTest,
                       public ::testing::WithParamInterface<LiftCase> {};

TEST_P(LiftAtTheWater, PushesUpByTheDepthAndTheSinkingSpeed) {
  const LiftCase& c = GetParam();
  const float step = rt.time().fixedStep();
  const float g = -PhysicsWorld::of(rt).gravity().y;
  GameObject& crate = object("Crate", {0, 10 + c.height, 0});
  crate.transform().setEulerAngles(c.turn);
  auto& body = crate.addComponent<Rigidbody>();
  crate.addComponent<BoxCollider>();
  auto& floating = crate.addComponent<FloatingObjectzz>();
  floating.waterLevel = 10;
  floating.floatHeight = c.floatHeight;
  floating.buoyancyCentreOffset = {0, 1, 0};
  floating.bounceDamp = c.bounceDamp;
  frames(1, 0);  // start
  body.velocity = Vec3(0, c.verticalSpeed, 0);
  frames(1, step);
  EXPECT_NEAR(body.velocity.y, c.verticalSpeed + (c.lift - 1) * g * step, 1e-3) << c.what;
  testing::expectNear(body.centerOfMass, {0, -0.3f, 0});
}

// The lift acts at a point one unit up the object's own axis, so the object's height is that
// point's height less one (upright) or plus one (upside down).
INSTANTIATE_TEST_SUITE_P(Cases, LiftAtTheWater,
                         ::testing::Values(LiftCase{"AtTheWaterLine", -1, {}, 2, 0, 0.5f, 1},
                                           LiftCase{"AtTheLineSinking", -1, {}, 2, -2, 0.5f, 2},
                                           LiftCase{"AtTheLineRising", -1, {}, 2, 1, 0.5f, 0.5f},
                                           LiftCase{"HalfTheDepthAbove", 0, {}, 2, 0, 0, 0.5f},
                                           LiftCase{"AWholeDepthAbove", 1, {}, 2, 0, 0, 0},
                                           LiftCase{"DeepDown", -5, {}, 2, 0, 0, 3},
                                           LiftCase{"UpsideDown", 1, {180, 0, 0}, 2, 0, 0, 1},
                                           LiftCase{"NoDepth", -1, {}, 0, 0, 0, 0},
                                           LiftCase{"NegativeDepth", 3, {}, -2, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<LiftCase>& info) {
                           return std::string(info.param.what);
                         });

}  // namespace
}  // namespace rp
