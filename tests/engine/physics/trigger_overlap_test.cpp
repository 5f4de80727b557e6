// Where a volume starts and stops counting something as inside: shapes placed just inside and
// just outside a 2 m cube volume, turned and untouched, single and as parts of one body.
#include "tests/engine/physics/physics_test_support.h"

namespace rp::test {
namespace {

class TriggerOverlap : public PhysicsTest {
 protected:
  // A kinematic body placed by hand, so that each step tests the pose given.
  GameObject& placed(const std::string& name, Vec3 at, Vec3 euler = Vec3(0)) {
    GameObject& o = object(name, at);
    o.transform().setLocalEulerAngles(euler);
    body(o).isKinematic = true;
    return o;
  }
  bool entered(const EventListener& heard, const GameObject& what) const {
    for (const HeardEvent& e : heard.heard)
      if (e.what == "TriggerEnter" && e.contact.other == &what) return true;
    return false;
  }
};

TEST_F(TriggerOverlap, ShapesJustInsideEnterAndJustOutsideDoNot) {
  enum Shape { Box, Sphere, Capsule };
  struct Case {
    const char* what;
    Shape shape;
    Vec3 at, euler;
    bool inside;
  } cases[] = {
      {"cube reaching 5 cm in", Box, {1.45f, 0, 0}, {}, true},
      {"cube 5 cm short", Box, {1.55f, 0, 0}, {}, false},
      {"cube on its edge, corner 6 cm in", Box, {1.65f, 0, 0}, {0, 45, 0}, true},
      {"cube on its edge, corner 4 cm short", Box, {1.75f, 0, 0}, {0, 45, 0}, false},
      {"cube above, overlapping a corner", Box, {1.4f, 1.4f, 1.4f}, {}, true},
      {"ball reaching 5 cm in", Sphere, {0, 0, -1.45f}, {}, true},
      {"ball 5 cm short", Sphere, {0, 0, -1.55f}, {}, false},
      {"ball off the corner, clear of it", Sphere, {1.4f, 0, 1.4f}, {}, false},
      {"lying capsule reaching 10 cm in with its cap", Capsule, {0, 0, 1.9f}, {90, 0, 0}, true},
      {"standing capsule beside the face", Capsule, {0, 0, 1.6f}, {}, false},
  };
  GameObject& volume = object("Volume", Vec3(0));
  box(volume, Vec3(2), true);
  EventListener& heard = listen(volume);
  std::vector<GameObject*> shapes;
  for (const Case& c : cases) {
    GameObject& o = placed(c.what, c.at, c.euler);
    if (c.shape == Box) box(o, Vec3(1));
    if (c.shape == Sphere) sphere(o, 0.5f);
    if (c.shape == Capsule) {
      auto& cap = o.addComponent<CapsuleCollider>();
      cap.radius = 0.5f;
      cap.height = 2;
    }
    shapes.push_back(&o);
  }
  step(2);
  for (size_t i = 0; i < shapes.size(); ++i)
    EXPECT_EQ(entered(heard, *shapes[i]), cases[i].inside) << cases[i].what;
}

// A body's colliders are counted one by one; a part on a layer the volume ignores is not.
TEST_F(TriggerOverlap, PartsOfOneBodyCountSeparatelyAndByTheirLayer) {
  GameObject& volume = object("Volume", Vec3(0));
  volume.setLayer(8);
  box(volume, Vec3(2), true);
  EventListener& heard = listen(volume);
  GameObject& boat = placed("Boat", Vec3(0, 0, 3));
  box(boat, Vec3(1));  // 1.5 m clear of the volume
  GameObject& bow = object("Bow", Vec3(0, 0, -1.8f), &boat);
  box(bow, Vec3(0.5f));  // reaching 5 cm in
  GameObject& mast = object("Mast", Vec3(0, 0, -2), &boat);
  mast.setLayer(9);
  box(mast, Vec3(0.5f));  // inside, but on a layer the volume ignores
  world.IgnoreLayerCollision(8, 9);

  step(2);
  EXPECT_TRUE(entered(heard, bow));
  EXPECT_FALSE(entered(heard, boat));
  EXPECT_FALSE(entered(heard, mast));
  EXPECT_EQ(heard.first("TriggerEnter")->contact.otherBody, &boat);
}

// A volume carried by a body meets static walls of boxes too: a splash cube reaching a bank.
TEST_F(TriggerOverlap, VolumeOnABodyEntersAStaticWallOfBoxes) {
  GameObject& bank = object("Bank", Vec3(0));
  auto& wall = bank.addComponent<BankCollider>();
  wall.points = {{0, 0, 0}, {0, 0, 10}, {5, 0, 20}};
  wall.thickness = 1;
  EventListener& bankHears = listen(bank);
  GameObject& cube = placed("SplashCube", Vec3(3, 0, 5));
  box(cube, Vec3(0.2f), true);
  EventListener& cubeHears = listen(cube);
  step(2);
  EXPECT_TRUE(cubeHears.heard.empty());

  cube.transform().setPosition(Vec3(0.55f, 0, 5));  // 5 cm into the wall's face
  step(2);
  cube.transform().setPosition(Vec3(0.65f, 0, 5));  // 5 cm clear of it
  step(2);
  EXPECT_EQ(cubeHears.sequence(), (std::vector<std::string>{"TriggerEnter", "TriggerStay",
                                                            "TriggerExit"}));
  EXPECT_EQ(bankHears.sequence(), cubeHears.sequence());
}

}  // namespace
}  // namespace rp::test
