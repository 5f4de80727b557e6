/*
 * Drives an Animator on a boat object and checks the pose it gives to a child called Paddle and
 * the state it reports. The fixture builds the two objects and a controller read from JSON; each
 * test then raises or lowers flags and steps the runtime by fixed frames, because a flag takes
 * effect when a frame runs and not when it is set. Blends, pauses, disabling, and replaced or
 * refused controllers are checked this way. The last two tests build a runtime of their own for a
 * missing child and for leaving a state by exit time.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "tests/engine/anim/anim_test_support.h"

namespace rp {
namespace {

using testing::controllerFrom;

// Forty frames a second, so the times used here are whole numbers of frames: 0.1 s is 4 and 0.2 s
// is 8.
constexpr float kAnimatorDt = 0.025f;

// The boat's paddle rig: the animator on the boat, the paddle model a child it moves.
json paddleController() {
  // Tracks with one key hold a constant pose; only the FrontRight position moves, from z 0 to -1
  // in 0.5 s. FrontLeft also asks for FrontRight to be false, so the right stroke wins when both
  // flags are up. No transition reads the Idle flag.
  return json::parse(R"({
    "parameters": {"FrontRight": false, "FrontLeft": false, "ReverseRight": false,
                   "Reverseleft": false, "Idle": false},
    "defaultState": "Idle",
    "states": [
      {"name": "Idle", "loop": true, "tracks": [
        {"path": "Paddle", "property": "position", "keys": [[0, [0, 0, 0]]]},
        {"path": "Paddle", "property": "rotation", "keys": [[0, [0, 0, 0]]]}]},
      {"name": "FrontRight", "tracks": [
        {"path": "Paddle", "property": "position", "keys": [[0, [0.5, 0, 0]], [0.5, [0.5, 0, -1]]]},
        {"path": "Paddle", "property": "rotation", "keys": [[0, [0, 0, -30]]]}]},
      {"name": "FrontLeft", "tracks": [
        {"path": "Paddle", "property": "position", "keys": [[0, [-0.5, 0, 0]]]}]}],
    "transitions": [
      {"from": "any", "to": "FrontRight", "conditions": {"FrontRight": true}, "duration": 0.1},
      {"from": "any", "to": "FrontLeft", "conditions": {"FrontLeft": true, "FrontRight": false},
       "duration": 0.1},
      {"from": "FrontRight", "to": "Idle", "conditions": {"FrontRight": false}, "duration": 0.2},
      {"from": "FrontLeft", "to": "Idle", "conditions": {"FrontLeft": false}, "duration": 0.2}]
  })");
}

// The runtime is declared first because the references below it are initialised from it, in
// declaration order.
class PaddleRig : public ::testing::Test {
 protected:
  PaddleRig()
      : boat(rt.createObject("padle")),
        paddle(rt.createObject("Paddle", &boat)),
        anim(boat.addComponent<Animator>()) {
    rt.log().setEcho(false);
    EXPECT_TRUE(anim.setController(controllerFrom(paddleController())));
  }

  // Adding 0.5 rounds to the nearest frame count, so a quotient that lands just under 4 still
  // gives 4 frames and not 3.
  void run(float seconds) {
    for (int i = 0; i < int(seconds / kAnimatorDt + 0.5f); ++i) rt.frame(kAnimatorDt);
  }
  Vec3 pos() const { return paddle.transform().localPosition(); }
  // Taken as a difference from 0 so that the tests can expect signed angles such as -30.
  float roll() const { return deltaDegrees(paddle.transform().localEulerAngles().z, 0); }

  Runtime rt;
  GameObject& boat;
  GameObject& paddle;
  Animator& anim;
};

// One frame covers a quarter of the 0.1 s blend, so x must lie strictly between the idle 0 and the
// stroke's 0.5.
TEST_F(PaddleRig, StrokeFlagMovesThePaddleAndItsReleaseBringsItBack) {
  run(0.1f);
  EXPECT_EQ(anim.currentState(), "Idle");
  // The game raises "Idle" at the start and never lowers it; strokes must still play.
  anim.SetBool("Idle", true);
  anim.SetBool("FrontRight", true);
  rt.frame(kAnimatorDt);
  EXPECT_EQ(anim.currentState(), "FrontRight");
  EXPECT_GT(pos().x, 0.0f);
  EXPECT_LT(pos().x, 0.5f);

  run(0.1f);  // the 0.1 s blend is over: the clip alone drives the paddle
  EXPECT_FALSE(anim.inTransition());
  EXPECT_NEAR(pos().x, 0.5f, 1e-4);
  EXPECT_NEAR(roll(), -30.0f, 1e-3);
  run(1.0f);  // a one-shot stroke holds its last key
  EXPECT_NEAR(pos().z, -1.0f, 1e-4);

  // Twelve frames, 0.3 s, outlast the 0.2 s blend back to Idle.
  anim.SetBool("FrontRight", false);
  run(0.3f);
  EXPECT_EQ(anim.currentState(), "Idle");
  EXPECT_NEAR(glm::length(pos()), 0.0f, 1e-4);
  EXPECT_NEAR(roll(), 0.0f, 1e-3);
}

// Two frames make 0.05 s, half of the blend: x is 0.5 * 0.5 = 0.25 and the roll is -30 * 0.5 =
// -15.
TEST_F(PaddleRig, BlendHalfwayIsHalfwayFromTheHeldPose) {
  run(0.05f);
  anim.SetBool("FrontRight", true);
  run(0.05f);  // half of the 0.1 s blend towards x = 0.5
  EXPECT_NEAR(pos().x, 0.25f, 1e-3);
  EXPECT_NEAR(roll(), -15.0f, 0.05);
}

// The paddle is at about x = 0.25 when the flag drops. One frame is 0.025 / 0.2 = 1/8 of the way
// back, which leaves about 0.219; blending from the stroke's full pose would give about 0.44.
TEST_F(PaddleRig, ReleaseDuringTheBlendTurnsBackWithoutAJump) {
  anim.SetBool("FrontRight", true);
  run(0.05f);
  float before = pos().x;
  anim.SetBool("FrontRight", false);
  rt.frame(kAnimatorDt);
  EXPECT_EQ(anim.currentState(), "Idle");
  // One eighth of the way back from where the paddle was, not from the stroke's own pose.
  EXPECT_NEAR(pos().x, before * (1 - kAnimatorDt / 0.2f), 1e-3);
}

// The flag is lowered while the animator is off. It must be stored at once but acted on only after
// enabling, so the pose is compared exactly until then.
TEST_F(PaddleRig, DisabledAnimatorHoldsItsPoseAndKeepsItsFlags) {
  anim.SetBool("FrontRight", true);
  run(0.05f);
  Vec3 held = pos();
  anim.setEnabled(false);
  anim.SetBool("FrontRight", false);
  run(0.5f);
  EXPECT_EQ(pos(), held);
  EXPECT_FALSE(anim.GetBool("FrontRight"));

  anim.setEnabled(true);
  run(0.3f);
  EXPECT_EQ(anim.currentState(), "Idle");
  EXPECT_NEAR(pos().x, 0.0f, 1e-4);
}

// Frames still run at time scale 0 but add no time, so neither the blend nor the clip may advance.
TEST_F(PaddleRig, TimeScaleZeroFreezesTheBlendAndTheClip) {
  anim.SetBool("FrontRight", true);
  run(0.05f);
  Vec3 held = pos();
  rt.time().setTimeScale(0);
  run(0.5f);
  EXPECT_EQ(pos(), held);
  // A flag changed during the pause takes its transition, but nothing moves until play resumes.
  anim.SetBool("FrontRight", false);
  run(0.5f);
  EXPECT_EQ(anim.currentState(), "Idle");
  // The new blend starts from the held pose and has had no time to progress, so x is still the old
  // one although the state is already Idle.
  EXPECT_NEAR(pos().x, held.x, 1e-5);

  rt.time().setTimeScale(1);
  run(0.3f);
  EXPECT_NEAR(pos().x, 0.0f, 1e-4);
}

// Flags and the current state are reached through the same by-name calls, and flag names must
// match the controller's spelling, capitals included.
TEST_F(PaddleRig, FlagsAreProbedAndSetByName) {
  anim.SetBool("FrontRight", true);
  json out;
  ASSERT_TRUE(anim.probeExtra("FrontRight", out));
  EXPECT_EQ(out, true);
  EXPECT_TRUE(anim.setExtra("Reverseleft", true));
  EXPECT_TRUE(anim.GetBool("Reverseleft"));
  rt.frame(kAnimatorDt);
  ASSERT_TRUE(anim.probeExtra("currentState", out));
  EXPECT_EQ(out, "FrontRight");

  // A flag the controller does not have is reported once and never appears.
  anim.SetBool("Frontright", true);
  anim.SetBool("Frontright", true);
  EXPECT_FALSE(anim.probeExtra("Frontright", out));
  EXPECT_FALSE(anim.setExtra("Frontright", true));
  int reports = 0;
  // The search is case-sensitive and includes the quotes, so lines about "FrontRight" are not
  // counted. Two SetBool calls, a probe and a setExtra must leave a single line between them.
  for (const std::string& line : rt.log().lines())
    reports += line.find("\"Frontright\"") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

// The wrong state name is put in after the JSON has been read, so it is setController that has to
// catch it.
TEST_F(PaddleRig, ABadControllerIsRefusedAndTheOldOneKeepsRunning) {
  AnimatorController bad = controllerFrom(paddleController());
  bad.transitions[0].to = "FrontRigth";
  EXPECT_FALSE(anim.setController(bad));
  EXPECT_GE(rt.log().errorCount(), 1);
  // The stroke only plays if the first controller and its flags survived the refused call.
  anim.SetBool("FrontRight", true);
  run(0.2f);
  EXPECT_EQ(anim.currentState(), "FrontRight");
}

// The animator has to notice the changed field by itself. It drops the running blend, enters Rest,
// the only state, and forgets the FrontRight flag, which was true under the old controller.
TEST_F(PaddleRig, ControllerAssignedInPlayStartsOver) {
  anim.SetBool("FrontRight", true);
  run(0.05f);
  // As a scenario's "set" step writes the field: no setController, fewer states and flags.
  anim.controller = controllerFrom(json::parse(R"({
    "parameters": ["Still"],
    "states": [{"name": "Rest", "tracks": [{"path": "Paddle", "property": "position",
                                            "keys": [[0, [0, 1, 0]]]}]}]})"));
  run(0.1f);
  EXPECT_EQ(anim.currentState(), "Rest");
  EXPECT_EQ(pos(), Vec3(0, 1, 0));
  EXPECT_FALSE(anim.GetBool("FrontRight"));
}

// The second track has no path and so drives the animator's own object. Its scale must be applied
// even though the first track finds no child.
TEST(Animator, MissingChildIsReportedOnceAndTheRestStillMoves) {
  Runtime rt;
  rt.log().setEcho(false);
  GameObject& boat = rt.createObject("padle");
  auto& anim = boat.addComponent<Animator>();
  ASSERT_TRUE(anim.setController(controllerFrom(json::parse(R"({
    "states": [{"name": "Idle", "tracks": [
      {"path": "Paddle/Blade", "property": "position", "keys": [[0, [1, 0, 0]]]},
      {"property": "scale", "keys": [[0, [2, 2, 2]]]}]}]})"))));
  for (int i = 0; i < 10; ++i) rt.frame(kAnimatorDt);
  EXPECT_EQ(boat.transform().localScale(), Vec3(2));
  int reports = 0;
  for (const std::string& line : rt.log().lines())
    reports += line.find("Paddle/Blade") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

// Splash has one key at time 0, so its 0.3 s come from "length". An exitTime of 1 means the end of
// that length, and durations of 0 switch state without a blend.
TEST(Animator, ExitTimeLeavesAOneShotStateWhenItsClipEnds) {
  Runtime rt;
  GameObject& o = rt.createObject("splash");
  auto& anim = o.addComponent<Animator>();
  ASSERT_TRUE(anim.setController(controllerFrom(json::parse(R"({
    "parameters": ["Dip"],
    "states": [{"name": "Idle", "tracks": [{"property": "scale", "keys": [[0, [1, 1, 1]]]}]},
               {"name": "Splash", "length": 0.3,
                "tracks": [{"property": "scale", "keys": [[0, [2, 2, 2]]]}]}],
    "transitions": [
      {"to": "Splash", "conditions": {"Dip": true}, "duration": 0},
      {"from": "Splash", "to": "Idle", "exitTime": 1, "duration": 0}]})"))));
  anim.SetBool("Dip", true);
  rt.frame(kAnimatorDt);
  // Lowered again so that the way into Splash is closed once the state has returned to Idle.
  anim.SetBool("Dip", false);
  for (int i = 0; i < 8; ++i) rt.frame(kAnimatorDt);  // 0.225 s: still splashing
  EXPECT_EQ(anim.currentState(), "Splash");
  // Seventeen frames in all make 0.425 s, well past the 0.3 s end.
  for (int i = 0; i < 8; ++i) rt.frame(kAnimatorDt);
  EXPECT_EQ(anim.currentState(), "Idle");
  EXPECT_EQ(o.transform().localScale(), Vec3(1));
}

}  // namespace
}  // namespace rp
