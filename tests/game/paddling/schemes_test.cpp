// The automatic scheme's race button and steering, the in-level scheme switch, the direction
// toggle and the turn sensitivity.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/racecontrol/store_keys.h"
#include "tests/game/game_level.h"

namespace rp {
namespace {

// start() has to run first in each test: gm and b are null until it has loaded a scene. Its
// ASSERTs return only from start() itself, so a failed load does not stop the calling test.
class Scheme : public ::testing::Test {
 protected:
  void start(const std::string& scene, int controls = 0) {
    // The scheme is stored before the load because a level picks its buttons from the store as it
    // starts; a later write alone leaves them as they are.
    level.rt().store().setInt(keys::Controls, controls);
    ASSERT_TRUE(level.load(scene));
    level.frames(1);
    gm = level.manager();
    b = level.playerBoat();
    ASSERT_NE(b, nullptr);
    // Both the boat's top speed and the manager's base push are set to 16, so the expected pushes
    // do not depend on the numbers in the scene.
    b->Maxspeed = 16;
    gm->btaccelespeed = 16;
  }
  bool flag(const char* name) const { return gm->boat->GetBool(name); }

  testing::GameLevel level;
  GameManager* gm = nullptr;
  boat* b = nullptr;
};

TEST_F(Scheme, TheRaceButtonDrivesAtHalfAStrokeAndAnimatesThePaddle) {
  start("open_water");
  gm->racebtn();
  EXPECT_FLOAT_EQ(b->v, 0.5f);
  EXPECT_FLOAT_EQ(b->accellerateSpeed, 16);
  EXPECT_TRUE(gm->presssbtn);
  EXPECT_EQ(gm->Anglecounter, 1);  // the aligned alternation applies to the race button too
  EXPECT_EQ(gm->speedcounterRight, 0);
  level.frames(1);
  EXPECT_TRUE(flag("FrontRight"));
  EXPECT_FALSE(flag("FrontLeft"));
  EXPECT_FALSE(b->canmoveplayerB);
  // A second into the press the left paddle's flag is up too: the one held button animates both
  // sides in turn.
  level.seconds(1.0f);
  EXPECT_TRUE(flag("FrontLeft"));
  gm->racebuttonUp();
  EXPECT_FLOAT_EQ(b->v, 0);
  EXPECT_FALSE(flag("FrontRight"));
  // Letting go stops the drive at once but leaves presssbtn set, and canmoveplayerB comes back
  // only when the booked moveplyrtrue runs, which the 1.6 s below covers.
  EXPECT_TRUE(gm->presssbtn);
  EXPECT_TRUE(gm->isInvoking("moveplyrtrue"));
  level.seconds(1.6f);
  EXPECT_TRUE(b->canmoveplayerB);
  EXPECT_TRUE(flag("Idle"));
  for (const char* f : {"FrontRight", "FrontLeft", "ReverseRight", "Reverseleft"})
    EXPECT_FALSE(flag(f)) << f;
}

TEST_F(Scheme, ReleasingTheRaceButtonInARaceStopsWithoutCoasting) {
  start("race");
  // Toggled to backward first, so the half stroke is expected with its sign turned: -0.5 instead
  // of 0.5.
  gm->farwardRevaerse();
  gm->racebtn();
  EXPECT_FLOAT_EQ(b->v, -0.5f);
  level.frames(1);
  EXPECT_TRUE(flag("ReverseRight"));
  gm->racebuttonUp();
  EXPECT_FLOAT_EQ(b->v, 0);
  EXPECT_FALSE(flag("ReverseRight"));
}

// One steering press: h is the signed turn it should set, flag the animator bool it should raise.
// Going forward, a right turn is +2 and shows the left paddle; backing keeps the paddle side but
// flips the sign, so right gives -2 with Reverseleft.
struct SteerCase {
  const char* name;
  bool backing;
  bool right;
  float h;
  const char* flag;
};

class Steering : public Scheme, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(Steering, TurnsWithoutDriving) {
  const SteerCase& c = GetParam();
  start("open_water");
  if (c.backing) gm->farwardRevaerse();
  // With the drive at zero beforehand, the later check on v shows that half a second of steering
  // adds none.
  b->v = 0;
  c.right ? gm->RightbuttonDown() : gm->Leftbuttondown();
  level.seconds(0.5f);
  EXPECT_FLOAT_EQ(b->h, c.h);
  EXPECT_FLOAT_EQ(b->v, 0);
  EXPECT_TRUE(flag(c.flag));
  c.right ? gm->RightbuttonUp() : gm->LeftbuttonUp();
  EXPECT_FLOAT_EQ(b->h, 0);
  EXPECT_FALSE(flag(c.flag));
  EXPECT_TRUE(flag("Idle"));
}

INSTANTIATE_TEST_SUITE_P(Cases, Steering,
                         ::testing::Values(SteerCase{"right", false, true, 2, "FrontLeft"},
                                           SteerCase{"left", false, false, -2, "FrontRight"},
                                           SteerCase{"right_back", true, true, -2, "Reverseleft"},
                                           SteerCase{"left_back", true, false, 2, "ReverseRight"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scheme, SteeringWithNoDirectionOnlyEndsTheTurn) {
  start("open_water");
  // A level starts out forward, so clearing this one flag leaves neither direction set.
  gm->forward = false;
  // The odd starting turn tells the two steps apart: the press must leave 0.5 alone, and the
  // release must bring it to 0.
  b->h = 0.5f;
  gm->RightbuttonDown();
  EXPECT_FLOAT_EQ(b->h, 0.5f);
  gm->RightbuttonUp();
  EXPECT_FLOAT_EQ(b->h, 0);
  EXPECT_TRUE(flag("Idle"));
}

TEST_F(Scheme, TheDirectionToggleSwapsTheIconAndLeavesTheInputs) {
  start("open_water");
  gm->farsprite = SpriteRef{"forward"};
  gm->Backsprite = SpriteRef{"back"};
  // A drive already in force must survive the toggle unchanged; the new direction does not flip
  // the sign of v.
  b->v = 1;
  gm->farwardRevaerse();
  EXPECT_TRUE(gm->backward);
  EXPECT_FALSE(gm->forward);
  EXPECT_EQ(gm->farRevimage->sprite, gm->Backsprite);
  EXPECT_FLOAT_EQ(b->v, 1);
  gm->farwardRevaerse();
  EXPECT_TRUE(gm->forward);
  EXPECT_EQ(gm->counterfarrev, 0);
  EXPECT_EQ(gm->farRevimage->sprite, gm->farsprite);
  // Two toggles have brought the counter back to 0. Starting from 2 instead, the toggle must still
  // settle on forward and not leave both directions off.
  gm->counterfarrev = 2;
  gm->farwardRevaerse();
  EXPECT_TRUE(gm->forward);
  EXPECT_FALSE(gm->backward);
}

TEST_F(Scheme, SwitchingSchemesInALevelSwapsTheButtonsAndStoresTheChoice) {
  start("open_water", 0);
  gm->Manual_ctrl();
  EXPECT_EQ(level.rt().store().getInt(keys::Controls), 1);
  // No frame runs between the call and these checks, so the swap has to happen inside Manual_ctrl
  // itself. The switch button for the scheme in use is hidden and the one for the other scheme
  // shown.
  EXPECT_TRUE(gm->btnmanulRight->gameObject().activeSelf());
  EXPECT_FALSE(gm->btnautorace->gameObject().activeSelf());
  EXPECT_FALSE(gm->btnmanul->activeSelf());
  EXPECT_TRUE(gm->btnautomatic->activeSelf());
  gm->Auto_ctrl();
  EXPECT_EQ(level.rt().store().getInt(keys::Controls), 0);
  EXPECT_TRUE(gm->btnautoright->gameObject().activeSelf());
  EXPECT_FALSE(gm->btnmanulLeft->gameObject().activeSelf());
  EXPECT_TRUE(gm->btnmanul->activeSelf());
  // The prompt's choice only takes effect at the next race start.
  gm->ChangeControlLvl2();
  EXPECT_EQ(level.rt().store().getInt(keys::Controls), 1);
  EXPECT_TRUE(gm->btnautorace->gameObject().activeSelf());
}

struct SensitivityCase {
  int step;
  float turnSpeed;
};

class Sensitivity : public Scheme, public ::testing::WithParamInterface<SensitivityCase> {};

// The boat template's own turn speed stands for any step outside 1 to 5.
TEST_P(Sensitivity, MapsTheStoredStepEveryFrame) {
  start("open_water");
  level.rt().store().setInt(keys::GearSlider, GetParam().step);
  // 999 marks a turn speed nobody has touched: steps 0, 6 and -1 must leave it standing, while a
  // valid step overwrites it within one frame.
  b->turnSpeed = 999;
  level.frames(1);
  EXPECT_FLOAT_EQ(b->turnSpeed, GetParam().turnSpeed);
}

// Valid steps follow 75 * (step + 1): step 1 gives 150, step 3 gives 300 and step 5 gives 450.
INSTANTIATE_TEST_SUITE_P(Cases, Sensitivity,
                         ::testing::Values(SensitivityCase{1, 150}, SensitivityCase{2, 225},
                                           SensitivityCase{3, 300}, SensitivityCase{4, 375},
                                           SensitivityCase{5, 450}, SensitivityCase{0, 999},
                                           SensitivityCase{6, 999}, SensitivityCase{-1, 999}));

}  // namespace
}  // namespace rp
