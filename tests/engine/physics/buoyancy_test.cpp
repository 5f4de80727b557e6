// A floating body settles at the water height and upright, whatever its mass, and a body far
// above the water falls freely.
#include "engine/physics/buoyancy.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"

namespace rp {
namespace {

// A box hull with a Rigidbody and Buoyancy in a runtime of its own, so each mass or starting pose
// is tried from a fresh world.
struct Floater {
  Runtime rt{SettingsStore::inMemory()};
  GameObject* hull = nullptr;
  Rigidbody* body = nullptr;

  Floater(float mass, Vec3 position, Vec3 euler) {
    hull = &rt.createObject("Hull");
    hull->transform().setPosition(position);
    hull->transform().setEulerAngles(euler);
    hull->addComponent<BoxCollider>().size = {1.2f, 0.6f, 3.5f};
    body = &hull->addComponent<Rigidbody>();
    body->mass = mass;
    body->angularDrag = 0.5f;
    hull->addComponent<Buoyancy>();
  }
  void run(float seconds) {
    // The product is cut to whole frames: 12 s gives 720 and 0.5 s gives 30.
    for (int i = 0; i < int(seconds * 60); ++i) rt.frame(1.0f / 60);
  }
  float tiltDegrees() const {
    // Angle between the hull's own up axis and the world's, so yaw does not count as tilt. The
    // clamp keeps a rounded y just above 1 from making acos return NaN.
    Vec3 up = hull->transform().rotation() * kUp;
    return glm::degrees(std::acos(glm::clamp(up.y, -1.0f, 1.0f)));
  }
};

TEST(Buoyancy, ATiltedDroppedBoatSettlesUprightAtTheWaterHeight) {
  for (float mass : {1.0f, 80.0f, 2000.0f}) {
    Floater f(mass, {0, 2, 0}, {20, 30, 35});
    f.run(12);
    EXPECT_NEAR(f.hull->transform().position().y, 0, 0.02) << mass;
    EXPECT_LT(f.tiltDegrees(), 1.0f) << mass;
    EXPECT_LT(glm::length(f.body->velocity), 0.05f) << mass;
  }
}

TEST(Buoyancy, KeepsYawFree) {
  Floater f(80, {0, 0, 0}, {0, 0, 0});
  f.body->angularVelocity = {0, 1, 0};
  f.run(0.5f);
  // Undamped, 1 rad/s for half a second would be about 29 degrees; the bound of 10 leaves room for
  // angular drag.
  EXPECT_GT(f.hull->transform().eulerAngles().y, 10);
}

TEST(Buoyancy, LiftsOnlyBelowTheSurfaceAndNeverPullsDown) {
  Buoyancy b;
  EXPECT_FLOAT_EQ(b.liftAcceleration(0, 0, 9.81f), 9.81f);  // at rest on the surface
  EXPECT_GT(b.liftAcceleration(0.5f, 0, 9.81f), 9.81f);
  EXPECT_EQ(b.liftAcceleration(-5, 0, 9.81f), 0);
  // Rising at 20, the lift must stop at zero rather than turn into a downward pull.
  EXPECT_EQ(b.liftAcceleration(0.2f, 20, 9.81f), 0);
}

}  // namespace
}  // namespace rp
