// Collider shapes as scenes give them: sizes scaled by the transform, meshes and banks from
// vertex data, edits and moves noticed before the next step, and data that makes no shape.
#include "tests/engine/physics/physics_test_support.h"

namespace rp::test {
namespace {

class Colliders : public PhysicsTest {
 protected:
  // Distance from x = -10 along +x to the first surface at the world's z = 0 plane.
  float surfaceFromLeft(float y = 0, float z = 0) {
    auto hit = world.raycast(Vec3(-10, y, z), Vec3(1, 0, 0), 20);
    return hit ? hit->distance - 10 : std::numeric_limits<float>::infinity();
  }
};

TEST_F(Colliders, PrimitivesHaveTheirSizeTimesTheScaleAndTheirCentre) {
  struct Case {
    const char* name;
    std::function<void(GameObject&)> add;
    Vec3 scale;
    float leftFace;  // x of the face a ray from the left meets
  } cases[] = {
      {"box", [&](GameObject& o) { box(o, Vec3(2, 1, 1)); }, Vec3(1), -1},
      {"scaled box", [&](GameObject& o) { box(o, Vec3(2, 1, 1)); }, Vec3(3, 1, 1), -3},
      {"sphere", [&](GameObject& o) { sphere(o, 0.5f); }, Vec3(1, 4, 2), -2},
      {"off-centre box", [&](GameObject& o) { box(o, Vec3(1)).center = Vec3(-2, 0, 0); }, Vec3(1),
       -2.5f},
      {"capsule along x",
       [&](GameObject& o) {
         auto& c = o.addComponent<CapsuleCollider>();
         c.radius = 0.5f;
         c.height = 4;
         c.direction = 0;
       },
       Vec3(1), -2},
      {"mesh hull",
       [&](GameObject& o) {
         auto& m = o.addComponent<MeshCollider>();
         m.vertices = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                       {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
         m.convex = true;
       },
       Vec3(1), -1.01f},  // the hull's collision margin
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& o = object(c.name, Vec3(0));
    o.transform().setLocalScale(c.scale);
    c.add(o);
    EXPECT_NEAR(surfaceFromLeft(), c.leftFace, 2e-3f);
    rt.destroy(o);
    step();
  }
}

TEST_F(Colliders, ABankWallStandsAlongItsPolylineAndStopsABoat) {
  GameObject& bank = object("Bank", Vec3(0));
  auto& wall = bank.addComponent<BankCollider>();
  wall.points = {{3, 0, -10}, {3, 0, 0}, {5, 0, 10}};
  wall.height = 2;
  wall.depth = 1;
  wall.thickness = 0.4f;
  EXPECT_NEAR(surfaceFromLeft(0, -5), 2.8f, 1e-3f);
  // The second segment runs at an angle (2 across, 10 along): its face is 0.2 m off the line,
  // measured square to it.
  EXPECT_NEAR(surfaceFromLeft(0, 5), 4 - 0.2f * std::sqrt(1.04f), 1e-3f);
  EXPECT_TRUE(std::isinf(surfaceFromLeft(2.5f, -5))) << "above the wall";
  EXPECT_TRUE(std::isinf(surfaceFromLeft(-1.5f, -5))) << "below it";

  GameObject& boat = object("Boat", Vec3(0, 0, -5));
  box(boat, Vec3(1));
  body(boat).velocity = Vec3(5, 0, 0);
  EventListener& heard = listen(boat);
  step(50);
  EXPECT_EQ(heard.count("CollisionEnter"), 1);
  EXPECT_NEAR(boat.transform().position().x, 2.3f, 0.06f);
}

TEST_F(Colliders, EditsAndMovesCountFromTheNextStep) {
  GameObject& rock = object("Rock", Vec3(0));
  BoxCollider& shape = box(rock, Vec3(1));
  EXPECT_NEAR(surfaceFromLeft(), -0.5f, 1e-3f);

  shape.size = Vec3(4, 1, 1);
  rock.transform().setPosition(Vec3(1, 0, 0));
  EXPECT_NEAR(surfaceFromLeft(), -0.5f, 1e-3f) << "not before a step";
  step();
  EXPECT_NEAR(surfaceFromLeft(), -1, 1e-3f);

  rock.transform().setLocalScale(Vec3(0.5f));
  shape.center = Vec3(2, 0, 0);
  step();
  EXPECT_NEAR(surfaceFromLeft(), 1, 1e-3f);
}

TEST_F(Colliders, ChildrenOfABodyMoveWithIt) {
  GameObject& boat = object("Boat", Vec3(0, 0, 0));
  box(boat, Vec3(1));
  body(boat).velocity = Vec3(0, 0, 10);
  GameObject& fin = object("Fin", Vec3(0, -1, 0), &boat);
  box(fin, Vec3(0.2f), true);
  step(10);  // 2 m along z
  auto hit = world.raycast(Vec3(-10, -1, 2), Vec3(1, 0, 0), 20, {false, nullptr, kAllLayers});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &fin);
  EXPECT_EQ(hit->bodyObject, &boat);
  EXPECT_EQ(fin.getComponent<BoxCollider>()->attachedRigidbody(), boat.getComponent<Rigidbody>());
}

// Bad scene data is reported with the object, the field and the value, and leaves the collider
// out; nothing crashes and the rest of the world runs on.
TEST_F(Colliders, DataThatMakesNoShapeIsReportedAndLeftOut) {
  struct Case {
    const char* name;
    std::function<void(GameObject&)> add;
    const char* mentions;
  } cases[] = {
      {"NoVertices", [](GameObject& o) { o.addComponent<MeshCollider>(); },
       "MeshCollider.vertices: the list is empty"},
      {"BadIndex",
       [](GameObject& o) {
         auto& m = o.addComponent<MeshCollider>();
         m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
         m.triangles = {0, 1, 7};
       },
       "MeshCollider.triangles: element 2 is 7, but there are 3 vertices"},
      {"Ragged",
       [](GameObject& o) {
         auto& m = o.addComponent<MeshCollider>();
         m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
         m.triangles = {0, 1};
       },
       "three indices per triangle, got 2"},
      {"ShortBank",
       [](GameObject& o) {
         o.addComponent<BankCollider>().points = {{0, 0, 0}};
       },
       "BankCollider.points: a bank needs at least 2 points, got 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& o = object(c.name, Vec3(0));
    c.add(o);
    int errors = rt.log().errorCount();
    step(3);
    EXPECT_EQ(rt.log().errorCount(), errors + 1) << "reported once";
    const std::string& line = rt.log().lines().back();
    EXPECT_NE(line.find(std::string("/") + c.name), std::string::npos) << line;
    EXPECT_NE(line.find(c.mentions), std::string::npos) << line;
    EXPECT_TRUE(std::isinf(surfaceFromLeft()));
    rt.destroy(o);
    step();
  }
}

TEST_F(Colliders, AMeshOnABodyCollidesAsItsHull) {
  GameObject& crate = object("Crate", Vec3(0));
  auto& m = crate.addComponent<MeshCollider>();
  m.vertices = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
  m.triangles = {0, 1, 2};  // one triangle; the hull still spans all the vertices
  body(crate);
  step();
  EXPECT_NEAR(surfaceFromLeft(0, 0.5f), -1.01f, 2e-3f);
}

}  // namespace
}  // namespace rp::test
