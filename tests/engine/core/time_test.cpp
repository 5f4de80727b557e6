// Game time: the time scale keeps to what the game can run, and every frame ends.
#include "engine/core/time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace rp {
namespace {

TEST(Time, TheTimeScaleIsHeldFromPausedToAHundred) {
  struct Case {
    float asked, kept;
  } cases[] = {
      {1, 1},      {0.5f, 0.5f}, {100, 100}, {1e8f, 100}, {std::numeric_limits<float>::infinity(), 100},
      {-3, 0},     {std::nanf(""), 0},
  };
  for (const Case& c : cases) {
    Time time;
    time.setTimeScale(c.asked);
    EXPECT_EQ(time.timeScale(), c.kept) << c.asked;
  }
}

TEST(Time, AFrameRunsAThirdOfASecondOfFixedStepsAtMostHoweverFastTimeRuns) {
  Time time;
  time.setTimeScale(100);
  for (int frame = 0; frame < 3; ++frame) {
    time.beginFrame(0.1f);
    int steps = 0;
    while (time.takeFixedStep()) ++steps;
    EXPECT_LE(steps * time.fixedStep(), Time::kMostStepTimePerFrame + time.fixedStep());
    EXPECT_GE(steps, 16);
  }
  EXPECT_LE(time.clock(), 3 * Time::kMostStepTimePerFrame + 1e-5);
}

}  // namespace
}  // namespace rp
