// The spawned boat in a river level: roll guard, course errors and the drift gate.
#include <gtest/gtest.h>

#include "game/paddling/player.h"
#include "tests/game/game_level.h"

namespace rp {
namespace {

class BoatInRiver : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(level.load("free_river"));
    level.frames(1);
    b = level.playerBoat();
    ASSERT_NE(b, nullptr);
  }
  testing::GameLevel level;
  boat* b = nullptr;
};

TEST_F(BoatInRiver, FindsItsCollaboratorsAtStart) {
  EXPECT_EQ(b->gamemanagerScript, level.manager());
  EXPECT_EQ(b->Target, level.rt().find("/Target"));
  EXPECT_EQ(b->cubeforcheckYaxis, level.rt().find("/AngleCheck"));
  EXPECT_NE(b->rbody, nullptr);
  ASSERT_NE(b->playerscript, nullptr);
  EXPECT_EQ(b->playerscript->target2, level.rt().find("/Course/T2"));
}

TEST_F(BoatInRiver, RollGuardPutsARollTheOtherWayUprightAndKeepsPitchAndYaw) {
  b->transform().setEulerAngles({5, 40, 355});
  b->checkPlayerAngle();
  Vec3 e = b->transform().eulerAngles();
  EXPECT_NEAR(e.z, 0, 1e-3);
  EXPECT_NEAR(e.x, 5, 1e-3);
  EXPECT_NEAR(e.y, 40, 1e-3);

  b->transform().setEulerAngles({0, 40, 15});
  b->checkPlayerAngle();
  EXPECT_NEAR(b->transform().eulerAngles().z, 15, 1e-3);
}

TEST_F(BoatInRiver, HeadingErrorAgainstTheCourseTakesTheShortWayRound) {
  b->transform().setEulerAngles({0, 350, 0});
  level.rt().find("/AngleCheck")->transform().setEulerAngles({0, 10, 10});
  level.frames(1);
  EXPECT_NEAR(b->resultAngle, 20, 0.05);
  EXPECT_NEAR(b->resultangleZ, 10, 0.05);
}

// A closure shorter than a second keeps the calls booked before it, so the drift resumes on the
// first frame after both gates reopen. While a gate is closed the boat stays put, even though
// those calls keep setting the flag between frames.
TEST_F(BoatInRiver, DriftResumesEarlyAfterAShortClosure) {
  b->canmoveplayerA = b->canmoveplayerB = true;
  level.seconds(0.5f);
  EXPECT_FALSE(b->moveplayer);
  EXPECT_TRUE(b->isInvoking("moveplayertrue"));
  level.seconds(0.6f);
  EXPECT_TRUE(b->moveplayer);

  b->canmoveplayerA = false;
  level.frames(1);
  const float heldAt = b->transform().position().z;
  level.seconds(0.3f);
  EXPECT_FLOAT_EQ(b->transform().position().z, heldAt);
  EXPECT_TRUE(b->isInvoking("moveplayertrue"));  // booked before the closure, still pending

  b->canmoveplayerA = true;
  level.frames(1);
  EXPECT_TRUE(b->moveplayer);
  EXPECT_NEAR(b->transform().position().z - heldAt, b->Speed / 60, 1e-4);
}

TEST_F(BoatInRiver, AClosureLongerThanASecondMakesTheDriftWaitAFullSecond) {
  b->canmoveplayerA = b->canmoveplayerB = true;
  level.seconds(1.5f);
  b->canmoveplayerB = false;
  level.seconds(1.2f);
  EXPECT_FALSE(b->isInvoking("moveplayertrue"));
  b->canmoveplayerB = true;
  level.seconds(0.9f);
  EXPECT_FALSE(b->moveplayer);
  level.seconds(0.2f);
  EXPECT_TRUE(b->moveplayer);
}

}  // namespace
}  // namespace rp
