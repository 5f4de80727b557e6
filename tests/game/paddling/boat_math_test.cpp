// The small rules under the boat's motion: key relay, angle errors and the drift step.
#include "game/paddling/boat_math.h"

#include <gtest/gtest.h>

#include <string>

namespace rp {
namespace {

// wasHeld is the state the boat knew from the frame before, down and up say what happened during
// this frame, and held is the state at its end.
struct KeyCase {
  const char* what;
  bool wasHeld, down, up, held;
  const char* calls;  // P press, R release, in order
};

// When both down and up are set, the held states before and after decide the order. A key held
// before and after must have gone up and then down, giving "RP", while one held before but not
// after gives "RPR". A release is passed on even if its press was never seen.
TEST(RelayKey, RunsPressAndReleaseInTheOrderTheKeyMoved) {
  const KeyCase cases[] = {
      {"nothing happens", false, false, false, false, ""},
      {"a press", false, true, false, true, "P"},
      {"a release", true, false, true, false, "R"},
      {"a tap inside one frame", false, true, true, false, "PR"},
      {"release and press again", true, true, true, true, "RP"},
      {"release, press, release", true, true, true, false, "RPR"},
      {"a release of a key held before the boat came", false, false, true, false, "R"},
      {"held on", true, false, false, true, ""},
  };
  for (const KeyCase& c : cases) {
    std::string calls;
    // relayKey updates this flag to the state at the end of the frame, so it works on a copy of
    // the constant case.
    bool wasHeld = c.wasHeld;
    boatmath::relayKey(
        c.down, c.up, c.held, wasHeld, [&] { calls += 'P'; }, [&] { calls += 'R'; });
    EXPECT_EQ(calls, c.calls) << c.what;
    EXPECT_EQ(wasHeld, c.held) << c.what;
  }
}

TEST(AngleError, IsTheShortestWayRoundAndNeverAbove180) {
  struct {
    // A difference above 180 is taken the other way round: 350 and 10 differ by 340, which leaves
    // 20, and 200 and 10 differ by 190, which leaves 170.
    float a, b, error;
  } cases[] = {{350, 10, 20}, {10, 350, 20}, {0, 180, 180},
               {90, 90, 0},   {359, 1, 2},   {200, 10, 170}};
  for (auto c : cases)
    EXPECT_NEAR(boatmath::angleError(c.a, c.b), c.error, 1e-4) << c.a << " " << c.b;
}

TEST(RollGuard, ResetsRollsBeyond20EitherWayAndLeavesSmallOnes) {
  // A roll of -5 reads as 355 and so lies above the limit of 20, although it is small. Exactly 20
  // is still left alone.
  EXPECT_TRUE(boatmath::rollNeedsReset(355));
  EXPECT_TRUE(boatmath::rollNeedsReset(21));
  EXPECT_FALSE(boatmath::rollNeedsReset(20));
  EXPECT_FALSE(boatmath::rollNeedsReset(15));
  EXPECT_FALSE(boatmath::rollNeedsReset(0));
}

TEST(MoveTowards, StepsAtMostTheGivenDistanceAndLandsExactlyOnTheTarget) {
  Vec3 p = boatmath::moveTowards({0, 0, 0}, {0, 0, 10}, 4);
  EXPECT_EQ(p, Vec3(0, 0, 4));
  // Only 1 unit is left here, less than the step of 4, so the result is the target itself and does
  // not overshoot. Equal points give no direction to move in and must come back unchanged.
  EXPECT_EQ(boatmath::moveTowards({0, 0, 9}, {0, 0, 10}, 4), Vec3(0, 0, 10));
  EXPECT_EQ(boatmath::moveTowards({1, 2, 3}, {1, 2, 3}, 4), Vec3(1, 2, 3));
}

}  // namespace
}  // namespace rp
