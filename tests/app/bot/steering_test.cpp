// The autopilot's steering decisions, frame by frame, away from any game.
#include "app/bot/steering.h"

#include <gtest/gtest.h>

#include <vector>

namespace rp::bot {
namespace {
constexpr double kSteeringFrame = 1.0 / 60;

TEST(BotSteering, BearingErrorIsSignedToStarboard) {
  struct Case {
    Vec3 forward, target;
    float error;
  } cases[] = {
      {{0, 0, 1}, {0, 0, 10}, 0},    {{0, 0, 1}, {10, 0, 10}, 45},
      {{0, 0, 1}, {-10, 0, 0}, -90}, {{0, 0, 1}, {0, 0, -10}, 180},
      {{1, 0, 0}, {0, 0, 10}, -90},  {{0, 0, 1}, {5, 3, 5}, 45},  // height does not count
  };
  for (const Case& c : cases)
    EXPECT_NEAR(bearingError(Vec3(0), c.forward, c.target), c.error, 1e-3)
        << c.target.x << "," << c.target.z;
}

// Runs the paddles at a fixed error for `seconds` and lists the side of every new press.
struct Strokes {
  std::vector<Side> presses;
  std::vector<int> heldFrames;  // how long each press was held
  bool bothAtOnce = false;
  int framesWithNone = 0;
};

Strokes stroke(PaddleSteering& paddles, double& now, double seconds, float error, float rate = 0) {
  Strokes s;
  PaddleHold last;
  for (int i = 0; i < int(seconds / kSteeringFrame); ++i, now += kSteeringFrame) {
    PaddleHold hold = paddles.decide(error, rate, now);
    s.bothAtOnce = s.bothAtOnce || (hold.left && hold.right);
    if (!hold.left && !hold.right) ++s.framesWithNone;
    if (hold.left && !last.left) s.presses.push_back(Side::Left), s.heldFrames.push_back(0);
    if (hold.right && !last.right) s.presses.push_back(Side::Right), s.heldFrames.push_back(0);
    if ((hold.left || hold.right) && !s.heldFrames.empty()) ++s.heldFrames.back();
    last = hold;
  }
  return s;
}

TEST(BotSteering, OnHeadingThePaddlesAlternateInShortTapsWithoutAGap) {
  PaddleSteering paddles;
  double now = 0;
  Strokes s = stroke(paddles, now, 2.0, 2);
  ASSERT_GE(s.presses.size(), 12u);
  for (size_t i = 1; i < s.presses.size(); ++i) EXPECT_NE(s.presses[i], s.presses[i - 1]) << i;
  // Every finished tap lasts 0.15 s, short of the 0.2 s that would turn it into a turn.
  for (size_t i = 0; i + 1 < s.heldFrames.size(); ++i) {
    EXPECT_GE(s.heldFrames[i] * kSteeringFrame, 0.15 - 1e-9) << i;
    EXPECT_LT(s.heldFrames[i] * kSteeringFrame, 0.2) << i;
  }
  EXPECT_FALSE(s.bothAtOnce);
  EXPECT_EQ(s.framesWithNone, 0);
}

TEST(BotSteering, AWideTurnHoldsThePaddleOnTheFarSideUntilTheBowComesRound) {
  struct Case {
    float error;
    Side held;  // a held left paddle swings the bow right
  } cases[] = {{40, Side::Left}, {-40, Side::Right}};
  for (const Case& c : cases) {
    PaddleSteering paddles;
    double now = 0;
    Strokes turn = stroke(paddles, now, 1.0, c.error);
    ASSERT_EQ(turn.presses.size(), 1u) << c.error;
    EXPECT_EQ(turn.presses[0], c.held);
    EXPECT_EQ(turn.framesWithNone, 0);
    // Nearly round: let go; the strokes go on from the other side, keeping the alternation.
    Strokes after = stroke(paddles, now, 0.5, c.error > 0 ? 2.0f : -2.0f);
    ASSERT_GE(after.presses.size(), 2u);
    EXPECT_EQ(after.presses[0], otherSide(c.held));
    EXPECT_EQ(after.framesWithNone, 1);  // the frame that lets go of the turn
  }
}

TEST(BotSteering, TheSwingOfTheBowIsCountedAhead) {
  struct Case {
    float error, rate;
    bool turns;
  } cases[] = {
      {10, 0, false},   // a small error is left to the strokes
      {10, -40, true},  // but not while the bow swings away from the point
      {20, 0, true},
      {20, 60, false},  // the bow is already coming round fast enough
  };
  for (const Case& c : cases) {
    PaddleSteering paddles;
    double now = 0;
    Strokes s = stroke(paddles, now, 0.5, c.error, c.rate);
    EXPECT_EQ(s.presses.size() == 1, c.turns) << c.error << " at " << c.rate;
  }
}

TEST(BotSteering, ATapUnderWayEndsBeforeATurnBegins) {
  PaddleSteering paddles;
  EXPECT_EQ(paddles.decide(0, 0, 0.0), (PaddleHold{false, true}));
  EXPECT_EQ(paddles.decide(-40, 0, 0.1), (PaddleHold{false, true}));  // the tap goes on
  // At 0.15 s the tap is over and the turn to the left takes the same paddle on.
  EXPECT_EQ(paddles.decide(-40, 0, 0.16), (PaddleHold{false, true}));
  EXPECT_EQ(paddles.decide(-40, 0, 1.0), (PaddleHold{false, true}));
  EXPECT_EQ(paddles.decide(-1, 0, 1.1), (PaddleHold{}));
}

TEST(BotSteering, TheRaceButtonStaysDownAndSteeringLetsGoAsTheBowLinesUp) {
  RaceSteering race;
  struct Step {
    float error, rate;
    RaceHold hold;
  } steps[] = {
      {3, 0, {true, false, false}},   // inside the dead band
      {10, 0, {true, false, true}},   // point to starboard: steer right
      {3, 0, {true, false, true}},    // keeps steering until nearly lined up
      {3, 10, {true, false, false}},  // the swing brings it round: let go
      {-10, 0, {true, true, false}}, {-2, -8, {true, false, false}},
  };
  for (const Step& s : steps) EXPECT_EQ(race.decide(s.error, s.rate), s.hold) << s.error;
}

}  // namespace
}  // namespace rp::bot
