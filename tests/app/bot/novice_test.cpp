// The novice's eyes and hands away from any game: what it sees and how late, how it strokes, and
// how its turns come out on a boat that turns at a known rate.
#include "app/bot/novice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/bot/sight.h"

namespace rp::bot {
namespace {
constexpr double kFrame = 1.0 / 60;
const uint32_t kSeeds[] = {1, 2, 3, 17, 12345, 4000000000u};

TEST(NovicePerson, TheLimitsAreAPersonsAndTheSameSeedGivesTheSamePerson) {
  std::vector<double> reactions;
  for (uint32_t seed : kSeeds) {
    const HumanLimits a = Person(seed).limits(), b = Person(seed).limits();
    EXPECT_EQ(a.reaction, b.reaction) << seed;
    EXPECT_EQ(a.pinnedPatience, b.pinnedPatience) << seed;
    EXPECT_GE(a.reaction, 0.25) << seed;
    EXPECT_LE(a.reaction, 0.35) << seed;
    EXPECT_GE(a.pinnedPatience, 1.0) << seed;
    EXPECT_LE(a.pinnedPatience, 2.0) << seed;
    reactions.push_back(a.reaction);
  }
  std::sort(reactions.begin(), reactions.end());
  EXPECT_EQ(std::unique(reactions.begin(), reactions.end()), reactions.end());
}

TEST(NoviceSight, WhatTheHandsGetIsAReactionTimeOld) {
  Hindsight late(0.3);
  for (int i = 0; i <= 60; ++i) {
    Sighting s;
    s.at = i * kFrame;
    s.position = Vec3(float(i), 0, 0);
    late.see(s);
  }
  struct Case {
    double clock, seenAt;
  } cases[] = {{0.2, 0}, {0.5, 0.2}, {1.0, 0.7}};
  for (const Case& c : cases)
    EXPECT_NEAR(late.now(c.clock).at, c.seenAt, kFrame + 1e-9) << c.clock;
}

// Straight on for a minute: the strokes an uneven rhythm of short taps that alternate, but for
// the ones that missed.
TEST(NovicePaddles, OnHeadingTheTapsAreShortUnevenAndAboutOneInTenMisses) {
  for (uint32_t seed : kSeeds) {
    SCOPED_TRACE(seed);
    Person person(seed);
    NovicePaddles paddles(person);
    std::vector<Side> sides;
    std::vector<double> lengths;
    PaddleHold last;
    double pressedAt = 0;
    for (double now = 0; now < 60; now += kFrame) {
      const PaddleHold hold = paddles.decide(0, 0, 0, now);
      ASSERT_FALSE(hold.left && hold.right);
      const bool down = hold.left || hold.right, wasDown = last.left || last.right;
      if (down && !wasDown) {
        sides.push_back(hold.left ? Side::Left : Side::Right);
        pressedAt = now;
      }
      if (!down && wasDown) lengths.push_back(now - pressedAt);
      last = hold;
    }
    ASSERT_GT(sides.size(), 150u);
    int repeats = 0;
    for (size_t i = 1; i < sides.size(); ++i) repeats += sides[i] == sides[i - 1];
    const double missedShare = double(repeats) / double(sides.size());
    EXPECT_GT(missedShare, 0.04);
    EXPECT_LT(missedShare, 0.18);
    const auto [shortest, longest] = std::minmax_element(lengths.begin(), lengths.end());
    EXPECT_LT(*longest, 0.2);  // a tap, never a turn
    EXPECT_GT(*longest / *shortest, 1.4);
  }
}

// A boat that turns at `rate` degrees a second while the turn is held (after `delay` on the
// paddles), seen by the hands a reaction time late, with the target 70 degrees to starboard.
struct TurnTrial {
  double settledAfter = -1;  // seconds until the bow stayed within 22 degrees
  float firstOvershoot = 0;  // degrees past the target at the end of the first turn
};

template <class Decide>
TurnTrial turnTowards(const Person& person, float rate, double delay, Decide decide) {
  TurnTrial trial;
  Hindsight late(person.limits().reaction);
  float heading = 0, turnRate = 0;
  double heldSince = -1, lastOff = 0;
  bool firstDone = false;
  for (double now = 0; now < 20; now += kFrame) {
    Sighting s;
    s.at = now;
    s.forward = Vec3(std::sin(glm::radians(heading)), 0, std::cos(glm::radians(heading)));
    s.turnRate = turnRate;
    late.see(s);
    const Sighting& seen = late.now(now);
    const float seenHeading = headingOf(seen.forward);
    const int turn = decide(deltaDegrees(70, seenHeading), seenHeading, seen.turnRate, now);
    if (turn != 0 && heldSince < 0) heldSince = now;
    if (turn == 0) heldSince = -1;
    turnRate = heldSince >= 0 && now - heldSince >= delay ? float(turn) * rate : 0;
    if (turn == 0 && turnRate == 0 && heading > 0 && !firstDone) {
      firstDone = true;
      trial.firstOvershoot = deltaDegrees(heading, 70);
    }
    heading += turnRate * float(kFrame);
    if (std::abs(deltaDegrees(heading, 70)) > 22) lastOff = now;
  }
  if (20 - lastOff > 5) trial.settledAfter = lastOff;
  return trial;
}

TEST(NoviceTurns, EitherSchemeComesRoundToTheTargetWithTurnsThatMissBothWays) {
  struct Case {
    const char* scheme;
    float rate;
    double delay;
  } cases[] = {{"manual", 120, 0.2}, {"manual", 60, 0.2}, {"auto", 90, 0}, {"auto", 200, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scheme) + " at " + std::to_string(int(c.rate)));
    std::vector<float> overshoots;
    for (uint32_t seed : kSeeds) {
      Person person(seed);
      TurnTrial trial;
      if (std::string(c.scheme) == "manual") {
        NovicePaddles paddles(person);
        // The held paddle is the one that turns: the left one swings the bow right.
        trial = turnTowards(person, c.rate, c.delay, [&](float e, float h, float r, double now) {
          const PaddleHold hold = paddles.decide(e, h, r, now);
          return hold.left ? 1 : hold.right ? -1 : 0;
        });
      } else {
        NoviceRace race(person);
        trial = turnTowards(person, c.rate, c.delay, [&](float e, float h, float r, double now) {
          const RaceHold hold = race.decide(e, h, r, now);
          EXPECT_TRUE(hold.race || now < 1);  // a missed press of RACE is soon made good
          return hold.right ? 1 : hold.left ? -1 : 0;
        });
      }
      EXPECT_GE(trial.settledAfter, 0) << seed;
      EXPECT_LT(trial.settledAfter, 8) << seed;
      overshoots.push_back(trial.firstOvershoot);
    }
    const auto [least, most] = std::minmax_element(overshoots.begin(), overshoots.end());
    EXPECT_GT(*most - *least, 5) << "every seed turned alike";
  }
}

}  // namespace
}  // namespace rp::bot
