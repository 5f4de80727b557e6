// Paddle strokes: the push each stroke pattern gives, the turn of a held stroke, the coast after
// a release in a race, and strokes with no travel direction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "tests/game/game_level.h"

namespace rp {
namespace {

// A level started and its boat given the base push the case asks for.
struct StrokeLevel {
  // EXPECT is used because a gtest ASSERT cannot return from a constructor. A failed load
  // therefore leaves b null and each test has to check it before going on.
  explicit StrokeLevel(const std::string& scene, float maxspeed = 16) {
    EXPECT_TRUE(level.load(scene));
    level.frames(1);
    gm = level.manager();
    b = level.playerBoat();
    if (!gm || !b) return;
    b->Maxspeed = maxspeed;
    gm->btaccelespeed = maxspeed;
  }
  // One tap per letter, 'R' or 'L'; the push each press set.
  std::vector<float> gains(const std::string& strokes) {
    // The push is read while the stroke is still down, before the release, so each entry belongs
    // to its own press. No frames run between taps, which means only the order of strokes shapes
    // the result, not time.
    std::vector<float> out;
    for (char side : strokes) {
      if (side == 'R')
        gm->Rightpadle();
      else
        gm->Leftpadle();
      out.push_back(b->accellerateSpeed);
      if (side == 'R')
        gm->cancelRightpadle();
      else
        gm->cancelLeftpadle();
    }
    return out;
  }
  bool flag(const char* name) const { return gm->boat && gm->boat->GetBool(name); }

  testing::GameLevel level;
  GameManager* gm = nullptr;
  boat* b = nullptr;
};

// The strokes string and gains run in parallel: one letter, one expected push. The maxspeed given
// here becomes both the boat's top speed and the base push.
struct GainCase {
  const char* name;
  const char* scene;
  float maxspeed;
  const char* strokes;
  std::vector<float> gains;
};

class StrokeGains : public ::testing::TestWithParam<GainCase> {};

TEST_P(StrokeGains, FollowTheStrokePattern) {
  const GainCase& c = GetParam();
  StrokeLevel s(c.scene, c.maxspeed);
  ASSERT_NE(s.b, nullptr);
  // The vectors are compared exactly, which works because halves such as 7.5 have an exact float
  // form. A new case whose push is not a binary fraction would need a tolerance.
  EXPECT_EQ(s.gains(c.strokes), c.gains);
}

// In a race a repeated stroke gives half the base push and a third does not halve it again: 16, 8,
// 8. On open water alternating strokes switch between the base push and a second value that
// depends on the boat, 11 for a base of 12 but 9 for a base of 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrokeGains,
    ::testing::Values(
        GainCase{"race_right_repeated", "race", 16, "RRR", {16, 8, 8}},
        GainCase{"race_left_repeated", "race", 16, "LLL", {16, 8, 8}},
        // The second right halves the push in force; the second left halves the base push.
        GainCase{"open_right_then_lefts", "open_water", 16, "RLL", {16, 15, 8}},
        GainCase{"open_left_then_rights", "open_water", 16, "LRR", {16, 15, 7.5f}},
        GainCase{"aligned_small_boat", "open_water", 12, "RLRL", {12, 11, 12, 11}},
        GainCase{"aligned_big_boat", "open_water", 20, "RLRL", {20, 17, 20, 17}},
        GainCase{"aligned_slow_boat", "open_water", 8, "RLRL", {8, 9, 8, 9}},
        GainCase{"river_crossing_no_alternation", "free_river", 16, "RLRL", {16, 16, 16, 16}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StrokeGain, AHeadingErrorOf35DegreesKeepsTheBasePush) {
  // The two errors sit on either side of the limit: exactly 35 already counts as off course and
  // keeps 16, while 34.9 still gets the alternating push of 15.
  for (float error : {35.0f, 34.9f}) {
    StrokeLevel s("open_water");
    ASSERT_NE(s.b, nullptr);
    s.b->resultAngle = error;
    s.gm->Rightpadle();
    s.gm->cancelRightpadle();
    // The error is written again before the second press so that both strokes are judged at the
    // same angle.
    s.b->resultAngle = error;
    s.gm->Leftpadle();
    EXPECT_FLOAT_EQ(s.b->accellerateSpeed, error >= 35 ? 16 : 15) << error;
    // Anglecounter ends at 0 on both sides of the limit, so it cannot tell them apart;
    // dividedAnglespeed can, staying 0 when the alternation never applied.
    EXPECT_EQ(s.gm->Anglecounter, 0) << error;
    EXPECT_FLOAT_EQ(s.gm->dividedAnglespeed, error >= 35 ? 0 : 15) << error;
  }
}

TEST(StrokeTurn, ATapReleasedWithinAFifthOfASecondNeverTurns) {
  StrokeLevel s("open_water");
  ASSERT_NE(s.b, nullptr);
  s.gm->Rightpadle();
  EXPECT_TRUE(s.flag("FrontRight"));
  s.level.seconds(0.15f);
  EXPECT_FLOAT_EQ(s.b->v, 1);
  EXPECT_FLOAT_EQ(s.b->h, 0);
  s.gm->cancelRightpadle();
  // Half a second is well past the moment the turn would have begun, so a turn still booked after
  // the release would show up here.
  s.level.seconds(0.5f);
  EXPECT_FALSE(s.gm->rightturning);
  EXPECT_FLOAT_EQ(s.b->v, 0);
  EXPECT_FLOAT_EQ(s.b->h, 0);
  EXPECT_FALSE(s.flag("FrontRight"));
  EXPECT_TRUE(s.flag("Idle"));
}

TEST(StrokeTurn, AHeldRightStrokeTurnsTheBowLeftUntilReleased) {
  StrokeLevel s("open_water");
  ASSERT_NE(s.b, nullptr);
  s.gm->Rightpadle();
  s.level.seconds(0.25f);
  EXPECT_TRUE(s.gm->rightturning);
  // Once the turn takes over, the forward drive of 1 drops to 0: a held stroke either drives or
  // turns.
  EXPECT_FLOAT_EQ(s.b->v, 0);
  EXPECT_FLOAT_EQ(s.b->h, -1.5f);
  // This flag remembers the right turn after the release; the next left stroke uses it up.
  EXPECT_TRUE(s.gm->boolrcounter);
  // A second press while turning changes neither the drive nor the turn.
  s.gm->Rightpadle();
  EXPECT_FLOAT_EQ(s.b->h, -1.5f);
  EXPECT_FALSE(s.gm->isInvoking("startrightturning"));
  s.gm->cancelRightpadle();
  EXPECT_FALSE(s.gm->rightturning);
  EXPECT_FLOAT_EQ(s.b->h, 0);
}

// After a right turn the next left stroke carries the yaw on for a tenth of a second.
TEST(StrokeTurn, ALeftStrokeAfterARightTurnCarriesTheYawOn) {
  StrokeLevel s("open_water");
  ASSERT_NE(s.b, nullptr);
  s.gm->Rightpadle();
  s.level.seconds(0.25f);
  s.gm->cancelRightpadle();
  s.gm->Leftpadle();
  s.gm->cancelLeftpadle();
  EXPECT_FALSE(s.gm->boolrcounter);
  // The carried yaw arrives late and without the paddle being held. At 0.62 s it is in force, at
  // twice the -1.5 of a held turn, and 0.15 s later it has ended.
  s.level.seconds(0.62f);
  EXPECT_FLOAT_EQ(s.b->h, -3);
  s.level.seconds(0.15f);
  EXPECT_FLOAT_EQ(s.b->h, 0);
}

TEST(StrokeRelease, InARaceTheBoatCoastsAtTheLastStrokesPush) {
  for (bool backing : {false, true}) {
    StrokeLevel s("race");
    ASSERT_NE(s.b, nullptr);
    if (backing) s.gm->farwardRevaerse();
    s.gm->Leftpadle();
    s.gm->cancelLeftpadle();
    // The second left stroke halves the push from 16 to 8. The release then cuts only the drive,
    // from 1 to 0.4, and the push must stay at 8 rather than return to the base.
    s.gm->Leftpadle();
    EXPECT_FLOAT_EQ(s.b->v, backing ? -1 : 1);
    s.gm->cancelLeftpadle();
    EXPECT_FLOAT_EQ(s.b->v, backing ? -0.4f : 0.4f) << backing;
    EXPECT_FLOAT_EQ(s.b->accellerateSpeed, 8) << backing;
    EXPECT_TRUE(s.gm->isInvoking("moveplyrtrue"));
    s.level.seconds(1.1f);
    EXPECT_TRUE(s.b->canmoveplayerB);
  }
}

TEST(StrokeRelease, APressWithinASecondOfTheLastReleaseKeepsTheRiverOff) {
  StrokeLevel s("free_river");
  ASSERT_NE(s.b, nullptr);
  // Opened by hand, so that the closed gate seen after the left press does not come from the
  // level's starting state.
  s.b->canmoveplayerB = true;
  s.gm->Rightpadle();
  s.gm->cancelRightpadle();
  s.level.seconds(0.5f);
  s.gm->Leftpadle();
  EXPECT_FALSE(s.b->canmoveplayerB);
  // The reopening booked by the first release has to be dropped here. Left pending, it would open
  // the gate about half a second into the new stroke.
  EXPECT_FALSE(s.gm->isInvoking("moveplyrtrue"));
  s.gm->cancelLeftpadle();
  s.level.seconds(1.2f);
  EXPECT_TRUE(s.b->canmoveplayerB);
  s.gm->Rightpadle();  // more than a second later: the gate stays open
  EXPECT_TRUE(s.b->canmoveplayerB);
}

TEST(StrokeTurn, BothPaddlesHeldLetTheLaterTurnWin) {
  for (bool backing : {false, true}) {
    StrokeLevel s("open_water");
    ASSERT_NE(s.b, nullptr);
    if (backing) s.gm->farwardRevaerse();
    s.gm->Rightpadle();
    s.gm->Leftpadle();
    // Both holds are past the fifth of a second by now. The right paddle alone would give -1.5, so
    // +1.5 shows that the left one, pressed last, set the turn. Backing, the same pair gives 0.8.
    s.level.seconds(0.3f);
    EXPECT_FLOAT_EQ(s.b->h, backing ? 0.8f : 1.5f) << backing;
    EXPECT_FLOAT_EQ(s.b->v, 0) << backing;
    EXPECT_TRUE(s.flag(backing ? "ReverseRight" : "FrontRight"));
    EXPECT_TRUE(s.flag(backing ? "Reverseleft" : "FrontLeft"));
  }
}

TEST(StrokeDirection, WithNeitherDirectionAPressOnlyShapesThePush) {
  StrokeLevel s("race");
  ASSERT_NE(s.b, nullptr);
  s.gm->forward = false;
  s.gm->backward = false;
  // Distinct nonzero values, so that a press which wrote anything to the drive or turn would be
  // noticed.
  s.b->v = 0.7f;
  s.b->h = 0.3f;
  const int plays = s.b->Rightsplashsound->playCount;
  s.gm->Rightpadle();
  EXPECT_EQ(s.b->Rightsplashsound->playCount, plays + 1);
  EXPECT_EQ(s.gm->speedcounterRight, 1);
  EXPECT_FLOAT_EQ(s.b->accellerateSpeed, 16);
  EXPECT_FLOAT_EQ(s.b->v, 0.7f);
  EXPECT_FLOAT_EQ(s.b->h, 0.3f);
  EXPECT_FALSE(s.gm->isInvoking("startrightturning"));
  for (const char* f : {"FrontRight", "ReverseRight", "Idle"}) EXPECT_FALSE(s.flag(f)) << f;
  s.gm->cancelRightpadle();
  // The release does not look at the direction: it still sets Idle, the race's coasting drive of
  // 0.4 and a turn of 0.
  EXPECT_TRUE(s.flag("Idle"));
  EXPECT_FLOAT_EQ(s.b->v, 0.4f);
  EXPECT_FLOAT_EQ(s.b->h, 0);
}

// Nothing in the game books "lowtorque"; a scene control may. A press while it is pending runs
// the speed-up in its place.
TEST(StrokeShaping, APressWhileLowTorqueIsPendingRunsTheSpeedUp) {
  StrokeLevel s("open_water");
  ASSERT_NE(s.b, nullptr);
  // Five seconds is far longer than the test needs, so the invoke is certain to be pending when
  // the press comes.
  s.gm->invoke("lowtorque", 5);
  s.gm->Rightpadle();
  EXPECT_FALSE(s.gm->isInvoking("lowtorque"));
  EXPECT_EQ(s.gm->runningRoutines("incraesespeed"), 1);
  s.level.seconds(0.6f);
  // From a base of 16 the routine has the push at 12 after 0.6 s and at 8, half the base, after
  // 1.6 s.
  EXPECT_FLOAT_EQ(s.b->accellerateSpeed, 12);
  s.level.seconds(1.0f);
  EXPECT_FLOAT_EQ(s.b->accellerateSpeed, 8);
}

}  // namespace
}  // namespace rp
