// Ray casts as opponents' sensors use them: the nearest thing ahead, never their own hull,
// through volumes and ignored layers.
#include <cmath>

#include "tests/engine/physics/physics_test_support.h"

namespace rp::test {
namespace {

class Raycast : public PhysicsTest {
 protected:
  // A boat at the origin with a hull around it and a bow part on a child; a rock 10 m ahead.
  void SetUp() override {
    boat = &object("Opponent", Vec3(0));
    boat->setTag("aiboat");
    box(*boat, Vec3(1, 1, 3));
    hull = &body(*boat);
    bow = &object("Bow", Vec3(0, 0, 2), boat);
    sphere(*bow, 0.5f);
    rock = &object("Rock", Vec3(0, 0, 10));
    box(*rock, Vec3(2));
  }
  std::optional<RaycastHit> ahead(const RaycastOptions& options) {
    return world.raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), 50, options);
  }

  GameObject* boat = nullptr;
  GameObject* bow = nullptr;
  GameObject* rock = nullptr;
  Rigidbody* hull = nullptr;
};

TEST_F(Raycast, FromInsideItsOwnHullASensorSeesWhatIsBehindIt) {
  RaycastOptions own;
  own.excludeBody = hull;
  auto hit = ahead(own);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, rock);
  EXPECT_EQ(hit->bodyObject, nullptr);
  EXPECT_EQ(hit->collider, rock->getComponent<BoxCollider>());
  EXPECT_NEAR(hit->distance, 9, 1e-3f);
  EXPECT_NEAR(glm::distance(hit->point, Vec3(0, 0, 9)), 0, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1, 1e-4f);
}

TEST_F(Raycast, AHitOnACompoundNamesThePartItsObjectAndItsBody) {
  auto hit = world.raycast(Vec3(0, 0, 6), Vec3(0, 0, -1), 50);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, bow);
  EXPECT_EQ(hit->collider, bow->getComponent<SphereCollider>());
  EXPECT_EQ(hit->bodyObject, boat);
  EXPECT_EQ(hit->rigidbody, hull);
  EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);
}

// Where a ray meets a turned box or a ball, and the rays that pass them by: along a face, past a
// corner, or from inside the shape (a sensor starting inside a log sees past it).
TEST_F(Raycast, RaysMeetTurnedBoxesAndBallsWhereTheirSurfaceIs) {
  GameObject& log = object("Log", Vec3(20, 0, 0));
  log.transform().setLocalEulerAngles({0, 45, 0});
  box(log, Vec3(2, 1, 2));
  GameObject& buoy = object("Buoy", Vec3(40, 0, 0));
  sphere(buoy, 1);
  GameObject& wall = object("Wall", Vec3(60, 0, 0));
  box(wall, Vec3(1, 4, 4));
  const float s = std::sqrt(0.5f);
  struct Case {
    const char* what;
    Vec3 from, direction;
    const GameObject* object;  // null: nothing
    float distance;
    Vec3 normal;
  } cases[] = {
      {"onto the turned box's face", {20 - 5 * s, 0, -5 * s}, {1, 0, 1}, &log, 4, {-s, 0, -s}},
      {"just past the turned box's corner", {15, 0, 1.45f}, {1, 0, 0}, nullptr, 0, {}},
      {"from inside the turned box", {20, 0, 0}, {0, 0, 1}, nullptr, 0, {}},
      {"onto the ball's side", {40, 0, -5}, {0, 0, 1}, &buoy, 4, {0, 0, -1}},
      {"off the ball's top", {40, 1.05f, -5}, {0, 0, 1}, nullptr, 0, {}},
      {"from inside the ball", {40, 0, 0}, {0, 0, 1}, nullptr, 0, {}},
      {"along the wall's top face, above it", {55, 2.01f, 0}, {1, 0, 0}, nullptr, 0, {}},
      {"onto the wall from the far side", {65, 0, 0}, {-1, 0, 0}, &wall, 4.5f, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    auto hit = world.raycast(c.from, c.direction, 8);
    if (!c.object) {
      EXPECT_FALSE(hit) << c.what;
      continue;
    }
    ASSERT_TRUE(hit) << c.what;
    EXPECT_EQ(hit->object, c.object) << c.what;
    EXPECT_NEAR(hit->distance, c.distance, 2e-3f) << c.what;
    if (c.normal != Vec3(0)) {
      EXPECT_NEAR(glm::dot(hit->normal, c.normal), 1, 1e-3f) << c.what;
    }
  }
}

TEST_F(Raycast, VolumesAndIgnoredLayersDoNotStopARayUnlessAsked) {
  GameObject& ring = object("Ring", Vec3(0, 0, 6));
  box(ring, Vec3(4, 4, 0.5f), true);
  GameObject& glass = object("Glass", Vec3(0, 0, 5));
  glass.setLayer(kIgnoreRaycastLayer);
  box(glass, Vec3(4, 4, 0.1f));
  RaycastOptions options;
  options.excludeBody = hull;
  EXPECT_EQ(ahead(options)->object, rock);

  options.ignoreTriggers = false;
  EXPECT_EQ(ahead(options)->object, &ring);
  options.layerMask = kAllLayers;
  EXPECT_EQ(ahead(options)->object, &glass);
  options.layerMask = 1u << kIgnoreRaycastLayer;
  EXPECT_EQ(ahead(options)->object, &glass);
  options.layerMask = 1u << 5;
  EXPECT_FALSE(ahead(options));
}

TEST_F(Raycast, NothingWithinReachOrNoDirectionIsAMiss) {
  RaycastOptions options;
  options.excludeBody = hull;
  EXPECT_FALSE(world.raycast(Vec3(0), Vec3(0, 0, 1), 8.5f, options));
  EXPECT_FALSE(world.raycast(Vec3(0), Vec3(0, 0, 0), 50, options));
  EXPECT_FALSE(world.raycast(Vec3(0), Vec3(0, 0, 1), 0, options));
  EXPECT_TRUE(world.raycast(Vec3(0), Vec3(0, 0, 7), 9.5f, options)) << "any direction length";
}

// Rays see what moves where the last step left it, not where it was a substep earlier; a volume
// riding on a body included.
TEST_F(Raycast, SeesMovingThingsWhereTheStepLeftThem) {
  GameObject& player = object("Player", Vec3(4.8f, 0, 5));
  box(player, Vec3(1));
  body(player).velocity = Vec3(-24, 0, 0);
  GameObject& wake = object("Wake", Vec3(0, 0, -2), &player);
  box(wake, Vec3(1), true);
  step(10);  // 4.8 m: now straight ahead of the sensor
  RaycastOptions options;
  options.excludeBody = hull;
  options.ignoreTriggers = false;
  // Along the leading faces, which went 0.48 m further in the last substep.
  auto hit = world.raycast(Vec3(-0.45f, 0, 0), Vec3(0, 0, 1), 50, options);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &wake);
  options.ignoreTriggers = true;
  hit = world.raycast(Vec3(-0.45f, 0, 0), Vec3(0, 0, 1), 50, options);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &player);
}

// Short rays look up what is near them; what moved, came or went since the last ray is found
// where it is now, far from where it was.
TEST_F(Raycast, FindsThingsWhereverTheyMovedCameOrWentSinceTheLastRay) {
  RaycastOptions options;
  options.excludeBody = hull;
  ASSERT_EQ(ahead(options)->object, rock);
  GameObject& crate = object("Crate", Vec3(100, 0, 10));
  box(crate, Vec3(1));
  body(crate);
  auto from = [&](Vec3 origin) { return world.raycast(origin, Vec3(0, 0, 1), 6, options); };
  EXPECT_EQ(from(Vec3(100, 0, 5))->object, &crate) << "added since the last ray";

  crate.transform().setPosition(Vec3(-100, 0, -300));
  rock->transform().setPosition(Vec3(300, 0, 10));
  step();
  EXPECT_FALSE(from(Vec3(100, 0, 5))) << "the body left";
  EXPECT_EQ(from(Vec3(-100, 0, -305))->object, &crate) << "the body arrived";
  EXPECT_FALSE(ahead(options)) << "the rock left";
  EXPECT_EQ(from(Vec3(300, 0, 5))->object, rock) << "the rock arrived";

  rock->getComponent<BoxCollider>()->setEnabled(false);
  EXPECT_FALSE(from(Vec3(300, 0, 5))) << "switched off, no step since";
}

// A bank runs the length of the river, over many cells; a ray longer than a few cells goes
// through Bullet's broadphase instead. Both meet the same things.
TEST_F(Raycast, ShortAndLongRaysMeetWallsThatSpanTheRiver) {
  GameObject& bank = object("Bank", Vec3(0));
  auto& wall = bank.addComponent<BankCollider>();
  wall.points = {{-14, 0, -20}, {-15, 0, 200}, {-13, 0, 420}};
  wall.height = 3;
  wall.depth = 2;
  wall.thickness = 2;
  RaycastOptions options;
  options.excludeBody = hull;
  struct Case {
    const char* what;
    Vec3 from, direction;
    float reach;
    const GameObject* object;
  } cases[] = {
      {"a short ray across the river", {-10, 0, 300}, {-1, 0, 0}, 6, &bank},
      {"a short ray along it", {-10, 0, 300}, {0, 0, 1}, 6, nullptr},
      {"a long ray across the river", {200, 0, 300}, {-1, 0, 0}, 300, &bank},
      {"a long ray up the river", {0, 0, -200}, {0, 0, 1}, 400, rock},
  };
  for (const Case& c : cases) {
    auto hit = world.raycast(c.from, c.direction, c.reach, options);
    if (!c.object) {
      EXPECT_FALSE(hit) << c.what;
      continue;
    }
    ASSERT_TRUE(hit) << c.what;
    EXPECT_EQ(hit->object, c.object) << c.what;
  }
}

}  // namespace
}  // namespace rp::test
