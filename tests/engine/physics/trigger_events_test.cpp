// Trigger volumes: what enters, stays in and leaves them, who hears it, and what removing a
// collider from the world tells the other side.
#include <algorithm>

#include "tests/engine/physics/physics_test_support.h"

namespace rp::test {
namespace {

using Sequence = std::vector<std::string>;
const Sequence kThroughTrigger{"TriggerEnter", "TriggerStay", "TriggerExit"};

// Components that each handle one trigger event and leave the other two alone.
class EnterOnly : public Component {
  RP_COMPONENT(EnterOnly)
 public:
  int heard = 0;
  void onTriggerEnter(const Contact&) override { ++heard; }
};
class StayOnly : public Component {
  RP_COMPONENT(StayOnly)
 public:
  int heard = 0;
  void onTriggerStay(const Contact&) override { ++heard; }
};
class ExitOnly : public Component {
  RP_COMPONENT(ExitOnly)
 public:
  int heard = 0;
  void onTriggerExit(const Contact&) override { ++heard; }
};
RP_REGISTER(EnterOnly)
RP_REGISTER(StayOnly)
RP_REGISTER(ExitOnly)
void EnterOnly::reflect(Reflect<EnterOnly>&) {}
void StayOnly::reflect(Reflect<StayOnly>&) {}
void ExitOnly::reflect(Reflect<ExitOnly>&) {}

class TriggerEvents : public PhysicsTest {
 protected:
  // A 2 m cube volume at the origin.
  GameObject& ring() {
    GameObject& r = object("Ring", Vec3(0));
    r.setTag("ring");
    box(r, Vec3(2), true);
    return r;
  }
};

TEST_F(TriggerEvents, BodyPassingThroughEntersStaysEveryStepAndExitsOnce) {
  GameObject& r = ring();
  EventListener& ringHears = listen(r);
  GameObject& boat = object("Boat", Vec3(-3, 0, 0));
  boat.setTag("player");
  sphere(boat, 0.25f);
  body(boat).velocity = Vec3(5, 0, 0);
  EventListener& boatHears = listen(boat);

  step(60);  // 6 m: from well before the volume to well past it

  EXPECT_EQ(boatHears.sequence(), kThroughTrigger);
  EXPECT_EQ(ringHears.sequence(), kThroughTrigger);
  EXPECT_EQ(boatHears.count("TriggerEnter"), 1);
  EXPECT_EQ(boatHears.count("TriggerExit"), 1);
  // Inside while |x| < 1.25: 2.5 m at 5 m/s is 25 steps, with a stay in every one of them.
  EXPECT_NEAR(ringHears.count("TriggerStay"), 24, 2);
  std::vector<uint64_t> frames;
  for (const HeardEvent& e : ringHears.heard) frames.push_back(e.frame);
  EXPECT_EQ(frames.back() - frames.front() + 1, frames.size()) << "one event per step, no gaps";

  const Contact& toRing = ringHears.first("TriggerEnter")->contact;
  EXPECT_EQ(toRing.other, &boat);
  EXPECT_EQ(toRing.otherBody, &boat);
  EXPECT_EQ(toRing.otherTag, "player");
  EXPECT_NE(toRing.otherCollider, nullptr);
  const Contact& toBoat = boatHears.first("TriggerEnter")->contact;
  EXPECT_EQ(toBoat.other, &r);
  EXPECT_EQ(toBoat.otherBody, nullptr);
  EXPECT_EQ(toBoat.otherTag, "ring");
}

// On both sides, beside a listener to every event, each of these hears its own event exactly as
// often as the listener does, though the events it leaves alone pass it by.
TEST_F(TriggerEvents, EachHandlerHearsItsOwnEventBesideOnesThatHandleOthers) {
  GameObject& r = ring();
  GameObject& boat = object("Boat", Vec3(-3, 0, 0));
  sphere(boat, 0.25f);
  body(boat).velocity = Vec3(5, 0, 0);
  for (GameObject* side : {&r, &boat}) {
    side->addComponent<EnterOnly>();
    side->addComponent<StayOnly>();
    side->addComponent<ExitOnly>();
    listen(*side);
  }

  step(60);  // through the volume and out again

  for (GameObject* side : {&r, &boat}) {
    const EventListener& all = *side->getComponent<EventListener>();
    ASSERT_EQ(all.sequence(), kThroughTrigger) << side->name();
    EXPECT_EQ(side->getComponent<EnterOnly>()->heard, 1) << side->name();
    EXPECT_EQ(side->getComponent<StayOnly>()->heard, all.count("TriggerStay")) << side->name();
    EXPECT_EQ(side->getComponent<ExitOnly>()->heard, 1) << side->name();
  }
}

TEST_F(TriggerEvents, ChildCollidersReportToTheirObjectAndToTheBody) {
  GameObject& r = ring();
  EventListener& ringHears = listen(r);
  GameObject& boat = object("Boat", Vec3(-4, 0, 0));
  sphere(boat, 0.25f);
  body(boat).velocity = Vec3(5, 0, 0);
  GameObject& bow = object("Bow", Vec3(0.5f, 0, 0), &boat);
  bow.setTag("player");
  sphere(bow, 0.2f);
  EventListener& boatHears = listen(boat);
  EventListener& bowHears = listen(bow);

  step(80);

  // One event per pair of colliders: the bow arrives first, then the hull.
  ASSERT_EQ(ringHears.count("TriggerEnter"), 2);
  std::vector<GameObject*> arrivals;
  for (const HeardEvent& e : ringHears.heard)
    if (e.what == "TriggerEnter") {
      arrivals.push_back(e.contact.other);
      EXPECT_EQ(e.contact.otherBody, &boat);
    }
  EXPECT_EQ(arrivals, (std::vector<GameObject*>{&bow, &boat}));
  EXPECT_EQ(ringHears.first("TriggerEnter")->contact.otherTag, "player");
  // The body's object hears its child's pairs too; the child hears only its own.
  EXPECT_EQ(boatHears.count("TriggerEnter"), 2);
  EXPECT_EQ(boatHears.count("TriggerExit"), 2);
  EXPECT_EQ(bowHears.count("TriggerEnter"), 1);
  EXPECT_EQ(bowHears.count("TriggerExit"), 1);
}

// Splash cubes are placed by hand every frame; whether their own collider is a trigger or not,
// entering a volume must be heard.
TEST_F(TriggerEvents, KinematicBodyPlacedIntoAVolumeFiresEvents) {
  for (bool cubeIsTrigger : {false, true}) {
    SCOPED_TRACE(cubeIsTrigger ? "trigger cube" : "solid cube");
    GameObject& water = object("Water", Vec3(0));
    box(water, Vec3(4, 1, 4), true);
    EventListener& waterHears = listen(water);
    GameObject& cube = object("SplashCube", Vec3(0, 10, 0));
    cube.setTag("rightsplashcube");
    box(cube, Vec3(0.2f), cubeIsTrigger);
    body(cube).isKinematic = true;
    step(2);
    EXPECT_TRUE(waterHears.heard.empty());

    cube.transform().setPosition(Vec3(1, 0, 1));
    step(2);
    cube.transform().setPosition(Vec3(1, 10, 1));
    step(2);

    EXPECT_EQ(waterHears.sequence(), kThroughTrigger);
    EXPECT_EQ(waterHears.first("TriggerEnter")->contact.otherTag, "rightsplashcube");
    rt.destroy(water);
    rt.destroy(cube);
    step();
  }
}

// However a collider leaves the world while inside a volume, the volume hears it leave, after
// the next step; a destroyed object is no longer named.
TEST_F(TriggerEvents, RemovingABodyInsideAVolumeProducesTheExit) {
  enum How { DestroyObject, DeactivateObject, DisableCollider };
  for (How how : {DestroyObject, DeactivateObject, DisableCollider}) {
    SCOPED_TRACE(how);
    GameObject& r = ring();
    EventListener& ringHears = listen(r);
    GameObject& boat = object("Boat", Vec3(0));
    boat.setTag("player");
    SphereCollider& hull = sphere(boat, 0.25f);
    body(boat);
    step(3);
    ASSERT_EQ(ringHears.sequence(), (Sequence{"TriggerEnter", "TriggerStay"}));

    if (how == DestroyObject) rt.destroy(boat);
    if (how == DeactivateObject) boat.setActive(false);
    if (how == DisableCollider) hull.setEnabled(false);
    step(2);

    EXPECT_EQ(ringHears.sequence(), kThroughTrigger);
    ASSERT_EQ(ringHears.count("TriggerExit"), 1);
    const Contact& exit = ringHears.first("TriggerExit")->contact;
    EXPECT_EQ(exit.otherTag, "player");
    EXPECT_EQ(exit.other, how == DestroyObject ? nullptr : &boat);
    rt.destroy(r);
    if (how != DestroyObject) rt.destroy(boat);
    step();
  }
}

// The ring sequence hides a ring from inside its own enter handler.
TEST_F(TriggerEvents, HandlerMayHideTheVolumeItIsTold) {
  GameObject& r = ring();
  EventListener& ringHears = listen(r);
  ringHears.reaction = [&](const HeardEvent& e) {
    if (e.what == "TriggerEnter") r.setActive(false);
  };
  GameObject& boat = object("Boat", Vec3(-2, 0, 0));
  sphere(boat, 0.25f);
  body(boat).velocity = Vec3(5, 0, 0);
  EventListener& boatHears = listen(boat);

  step(30);

  EXPECT_EQ(boatHears.sequence(), (Sequence{"TriggerEnter", "TriggerExit"}));
  EXPECT_EQ(ringHears.sequence(), (Sequence{"TriggerEnter"}));
  EXPECT_EQ(boatHears.first("TriggerExit")->frame, boatHears.first("TriggerEnter")->frame + 1);
}

TEST_F(TriggerEvents, StaticCollidersAndVolumesNeverMeet) {
  GameObject& r = ring();
  EventListener& ringHears = listen(r);
  GameObject& rock = object("Rock", Vec3(0.5f, 0, 0));
  box(rock, Vec3(1));
  step(3);
  EXPECT_TRUE(ringHears.heard.empty());
}

}  // namespace
}  // namespace rp::test
