// Solid contacts: a boat against a wall, what each side learns, and which pairs make none.
#include "tests/engine/physics/physics_test_support.h"

namespace rp::test {
namespace {

using Sequence = std::vector<std::string>;

class ContactEvents : public PhysicsTest {
 protected:
  // A wall whose face is the plane x = 2.
  GameObject& wall() {
    GameObject& w = object("Wall", Vec3(2.5f, 0, 0));
    w.setTag("bank");
    box(w, Vec3(1, 4, 4));
    return w;
  }
};

TEST_F(ContactEvents, BodyHittingAWallEntersThenExitsWhenPushedAway) {
  GameObject& w = wall();
  EventListener& wallHears = listen(w);
  GameObject& boat = object("Boat", Vec3(0));
  boat.setTag("player");
  box(boat, Vec3(1));
  Rigidbody& rb = body(boat);
  rb.velocity = Vec3(4, 0, 0);
  EventListener& boatHears = listen(boat);

  step(40);
  ASSERT_EQ(boatHears.sequence(), (Sequence{"CollisionEnter", "CollisionStay"}));
  EXPECT_NEAR(boat.transform().position().x, 1.5f, 0.02f) << "stopped at the face";
  rb.AddForce(Vec3(-3, 0, 0), ForceMode::VelocityChange);
  step(20);

  EXPECT_EQ(boatHears.sequence(), (Sequence{"CollisionEnter", "CollisionStay", "CollisionExit"}));
  EXPECT_EQ(wallHears.sequence(), boatHears.sequence());
  EXPECT_EQ(boatHears.count("CollisionEnter"), 1);
  EXPECT_EQ(boatHears.count("CollisionExit"), 1);

  const Contact& toBoat = boatHears.first("CollisionEnter")->contact;
  EXPECT_EQ(toBoat.other, &w);
  EXPECT_EQ(toBoat.otherBody, nullptr);
  EXPECT_EQ(toBoat.otherTag, "bank");
  EXPECT_NEAR(toBoat.normal.x, -1, 1e-3f) << "from the wall towards the boat";
  EXPECT_NEAR(toBoat.point.x, 2, 0.05f);
  // The wall stands still; the boat came in at 4 m/s.
  EXPECT_NEAR(toBoat.relativeVelocity.x, -4, 0.2f);
  const Contact& toWall = wallHears.first("CollisionEnter")->contact;
  EXPECT_EQ(toWall.other, &boat);
  EXPECT_EQ(toWall.otherBody, &boat);
  EXPECT_NEAR(toWall.normal.x, 1, 1e-3f);
  EXPECT_NEAR(toWall.relativeVelocity.x, 4, 0.2f);
}

// Opponents look at the body that touched them, not at the hull part that did.
TEST_F(ContactEvents, ContactTagIsThatOfTheOtherBodysObject) {
  GameObject& w = wall();
  EventListener& wallHears = listen(w);
  GameObject& boat = object("Boat", Vec3(0));
  boat.setTag("player");
  body(boat).velocity = Vec3(4, 0, 0);
  GameObject& hull = object("Hull", Vec3(0));
  hull.setParent(&boat);
  box(hull, Vec3(1));

  step(30);

  ASSERT_EQ(wallHears.count("CollisionEnter"), 1);
  const Contact& c = wallHears.first("CollisionEnter")->contact;
  EXPECT_EQ(c.other, &hull);
  EXPECT_EQ(c.otherBody, &boat);
  EXPECT_EQ(c.otherTag, "player");
}

// A kinematic body pushes dynamic ones but is not stopped by, or told about, static ones.
TEST_F(ContactEvents, KinematicBodiesTouchOnlyDynamicOnes) {
  GameObject& w = wall();
  EventListener& wallHears = listen(w);
  GameObject& log = object("Log", Vec3(0));
  box(log, Vec3(1));
  body(log).isKinematic = true;
  EventListener& logHears = listen(log);
  GameObject& prop = object("Prop", Vec3(-1.6f, 0, 0));
  box(prop, Vec3(1));
  body(prop);
  step();

  for (int i = 1; i <= 10; ++i) {
    log.transform().setPosition(Vec3(0.1f * float(i), 0, 0));
    step();
  }
  EXPECT_EQ(wallHears.count("CollisionEnter"), 0);
  EXPECT_NEAR(log.transform().position().x, 1, 1e-5f) << "placed inside the wall, left there";
  prop.getComponent<Rigidbody>()->velocity = Vec3(3, 0, 0);
  step(40);
  EXPECT_EQ(logHears.count("CollisionEnter"), 1);
}

// Opponents wait frozen for the release: what cannot move them (a bank, a log the game moves)
// makes no contacts with them until then, while a body running into them still stops and both
// hear it.
TEST_F(ContactEvents, AFrozenBodyTouchesOnlyWhatCanMoveUntilReleased) {
  GameObject& w = wall();
  EventListener& wallHears = listen(w);
  GameObject& boat = object("Boat", Vec3(1.55f, 0, 0));  // 5 cm into the wall
  box(boat, Vec3(1));
  Rigidbody& frozen = body(boat);
  frozen.constraints = RigidbodyConstraints::FreezeAll;
  EventListener& boatHears = listen(boat);
  GameObject& log = object("Log", Vec3(1.55f, 0, 3));
  box(log, Vec3(1));
  step(2);
  for (int i = 1; i <= 5; ++i) {
    log.transform().setPosition(Vec3(1.55f, 0, 3 - 0.5f * float(i)));  // drifting into the boat
    step();
  }
  EXPECT_EQ(boatHears.count("CollisionEnter"), 0);
  EXPECT_EQ(wallHears.count("CollisionEnter"), 0);

  GameObject& ball = object("Ball", Vec3(-1, 0, 0));
  sphere(ball, 0.25f);
  body(ball).velocity = Vec3(4, 0, 0);
  step(40);
  ASSERT_EQ(boatHears.count("CollisionEnter"), 1);
  EXPECT_EQ(boatHears.first("CollisionEnter")->contact.other, &ball);
  EXPECT_LT(ball.getComponent<Rigidbody>()->velocity.x, 1) << "stopped by the frozen boat";
  EXPECT_NEAR(boat.transform().position().x, 1.55f, 1e-5f);

  frozen.constraints = RigidbodyConstraints::None;
  step(2);
  EXPECT_EQ(wallHears.count("CollisionEnter"), 1) << "released, it feels the wall it leans on";
}

}  // namespace
}  // namespace rp::test
