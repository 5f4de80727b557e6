/*
 * Checks the angle helpers: Euler degrees to quaternion and back, the roll-only reading, the
 * direction of a positive yaw, and the wrapping of angles and of their differences. Each test
 * calls free functions on fixed values and shares no state, so the order of the tests does not
 * matter. Tolerances are used where rounding is expected, and a byte comparison where two readings
 * must be identical.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/math.h"

namespace rp {
namespace {

TEST(Angles, EulerRoundTripsIntoZeroTo360) {
  struct Case {
    Vec3 in, out;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}},       {{0, 90, 0}, {0, 90, 0}},     {{0, -10, 0}, {0, 350, 0}},
      {{10, 20, 30}, {10, 20, 30}}, {{0, 0, -5}, {0, 0, 355}},    {{350, 370, 15}, {350, 10, 15}},
  };
  for (const Case& c : cases) {
    Vec3 e = eulerDegreesFromQuat(quatFromEulerDegrees(c.in));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(e[i], c.out[i], 1e-3) << "axis " << i << " of " << c.in[i];
  }
}

TEST(Angles, RollAloneIsTheRollOfTheFullReadingToTheBit) {
  // Rolled over, pitched straight up and down, a negative zero, a rotation left unnormalised.
  const Quat cases[] = {
      quatFromEulerDegrees({10, 20, 30}),    quatFromEulerDegrees({0, 0, 170}),
      quatFromEulerDegrees({-3, 250, 359.9f}), quatFromEulerDegrees({90, 40, 25}),
      quatFromEulerDegrees({-90, 10, 5}),    Quat(1, 0, 0, -0.0f),
      Quat(2.0f, 0.1f, -0.3f, 0.7f),
  };
  for (const Quat& q : cases) {
    const float full = eulerDegreesFromQuat(q).z;
    const float roll = rollDegreesFromQuat(q);
    // memcmp tells 0.0f from -0.0f, which == would take as equal, so the two readings must agree
    // even in the sign of a zero.
    EXPECT_EQ(std::memcmp(&full, &roll, sizeof full), 0) << full << " read as " << roll;
  }
}

TEST(Angles, PositiveYawTurnsTheBowToStarboard) {
  Vec3 f = quatFromEulerDegrees({0, 90, 0}) * kForward;
  EXPECT_NEAR(f.x, 1, 1e-6);
  EXPECT_NEAR(f.z, 0, 1e-6);
}

TEST(Angles, DeltaAndWrap) {
  // First angle minus second, the short way round: 10 - 350 = -340, and adding 360 gives 20.
  EXPECT_FLOAT_EQ(deltaDegrees(10, 350), 20);
  EXPECT_FLOAT_EQ(deltaDegrees(350, 10), -20);
  EXPECT_FLOAT_EQ(wrapDegrees(-0.0f), 0);
  EXPECT_FLOAT_EQ(wrapDegrees(720), 0);
  EXPECT_FLOAT_EQ(wrapDegrees(-90), 270);
}

}  // namespace
}  // namespace rp
