// The world as a whole: stepping is deterministic, coarse steps are cut into substeps so that
// fast bodies still meet thin walls, and a paused game steps nothing.
#include "tests/engine/physics/physics_test_support.h"

namespace rp::test {
namespace {

// A small course: a ground, a stack of crates that topples, and a boat pushed every step.
std::vector<Vec3> runCourse(int steps) {
  Runtime rt;
  rt.log().setEcho(false);
  auto& world = PhysicsWorld::of(rt);
  world.setGravity(Vec3(0, -9.81f, 0));
  GameObject& ground = rt.createObject("Ground");
  ground.addComponent<BoxCollider>().size = Vec3(40, 1, 40);
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 6; ++i) {
    GameObject& crate = rt.createObject("Crate" + std::to_string(i));
    crate.transform().setPosition(Vec3(0.1f * float(i), 1 + 1.01f * float(i), 0));
    crate.addComponent<BoxCollider>();
    bodies.push_back(&crate.addComponent<Rigidbody>());
  }
  GameObject& boat = rt.createObject("Boat");
  boat.transform().setPosition(Vec3(-8, 1, 0));
  boat.addComponent<CapsuleCollider>().direction = 0;
  Rigidbody& rb = boat.addComponent<Rigidbody>();
  rb.drag = 0.5f;
  bodies.push_back(&rb);
  for (int i = 0; i < steps; ++i) {
    rb.AddForce(Vec3(20, 0, 0.5f));
    rb.AddTorque(Vec3(0, 0.3f, 0));
    rt.frame(0.02f);
  }
  std::vector<Vec3> out;
  for (Rigidbody* b : bodies) {
    out.push_back(b->transform().position());
    out.push_back(b->velocity);
  }
  return out;
}

TEST(PhysicsWorldDeterminism, SameInputsGiveTheSameWorldBitForBit) {
  std::vector<Vec3> first = runCourse(300);
  std::vector<Vec3> second = runCourse(300);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
  EXPECT_LT(first[0].y, 1.6f) << "the stack did settle or topple";
  EXPECT_GT(first[12].x, 0) << "the boat ran into it";
}

class Substeps : public PhysicsTest {};

// A paddle blade at 60 m/s crosses 1.2 m per 0.02 s step; the wall is 0.1 m thick.
TEST_F(Substeps, FastSmallBodiesMeetThinWalls) {
  for (int allowed : {8, 1}) {
    SCOPED_TRACE(allowed);
    world.setMaxSubsteps(allowed);
    GameObject& wall = object("Wall", Vec3(3, 0, 0));
    box(wall, Vec3(0.1f, 4, 4));
    GameObject& blade = object("Blade", Vec3(0));
    sphere(blade, 0.1f);
    body(blade).velocity = Vec3(60, 0, 0);
    EventListener& heard = listen(blade);
    step(5);
    if (allowed > 1) {
      EXPECT_EQ(heard.count("CollisionEnter"), 1);
      EXPECT_LT(blade.transform().position().x, 3);
      EXPECT_EQ(world.lastSubstepCount(), 1) << "stopped: slow again";
    } else {
      EXPECT_GT(blade.transform().position().x, 3) << "without substeps it tunnels";
    }
    rt.destroy(wall);
    rt.destroy(blade);
    step();
  }
}

TEST_F(Substeps, AStepLongerThanTheLargestSubstepIsCut) {
  rt.time().setFixedStep(0.05f);
  world.setMaxSubstep(0.02f);
  GameObject& prop = object("Prop", Vec3(0));
  box(prop, Vec3(1));
  Rigidbody& rb = body(prop);
  rb.drag = 1;
  rb.velocity = Vec3(1, 0, 0);
  step();
  EXPECT_EQ(world.lastSubstepCount(), 3);
  // Drag acts per substep: (1 / (1 + 1 × 0.05 / 3))^3.
  EXPECT_NEAR(rb.velocity.x, std::pow(1 / (1 + 0.05f / 3), 3.f), 1e-5f);
}

TEST_F(Substeps, APausedGameStepsNothing) {
  GameObject& prop = object("Prop", Vec3(0));
  box(prop, Vec3(1));
  body(prop).velocity = Vec3(1, 0, 0);
  rt.time().setTimeScale(0);
  step(10);
  EXPECT_EQ(prop.transform().position(), Vec3(0));
}

}  // namespace
}  // namespace rp::test
