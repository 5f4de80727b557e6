// Keys, gamepad buttons, the mouse and touches as the game reads them in one frame.
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"

namespace rp {
namespace {

class InputTest : public ::testing::Test {
 protected:
  InputTest() : input(Input::of(rt)) { rt.log().setEcho(false); }
  // Input given between frames is queued, and takes effect when the next frame starts. Each test
  // therefore gives its input, calls this, and then reads the state.
  void frame() { rt.frame(1.0f / 60); }

  // Must stay declared before input: members are initialised in the order of their declaration,
  // and input is obtained from this runtime.
  Runtime rt;
  Input& input;
};

TEST_F(InputTest, KeyDownHeldAndUpEachLastTheirFrame) {
  input.pressKey(Key::Right);
  EXPECT_FALSE(input.key(Key::Right));  // nothing changes before the frame starts
  frame();
  EXPECT_TRUE(input.keyDown(Key::Right));
  // A key can be asked for by name as well; "right" here and "RightArrow" below both mean
  // Key::Right.
  EXPECT_TRUE(input.key("right"));
  frame();
  EXPECT_FALSE(input.keyDown(Key::Right));
  EXPECT_TRUE(input.key(Key::Right));
  input.releaseKey(Key::Right);
  frame();
  EXPECT_TRUE(input.keyUp("RightArrow"));
  EXPECT_FALSE(input.key(Key::Right));
  frame();
  EXPECT_FALSE(input.keyUp(Key::Right));
}

TEST_F(InputTest, PressAndReleaseInsideOneFrameAreBothReported) {
  input.pressKey(Key::Left);
  input.releaseKey(Key::Left);
  frame();
  EXPECT_TRUE(input.keyDown(Key::Left));
  EXPECT_TRUE(input.keyUp(Key::Left));
  // The key is already up again when the frame reads it, so code that asks only key() misses a
  // quick tap; keyDown() catches it.
  EXPECT_FALSE(input.key(Key::Left));
}

TEST_F(InputTest, GamepadButtonsPlayTheSameKeysAsTheKeyboard) {
  input.setPadButton(PadButton::RightShoulder, true);
  input.setPadButton(PadButton::South, true);
  frame();
  EXPECT_TRUE(input.keyDown(Key::Right));
  EXPECT_TRUE(input.keyDown(Key::Up));  // the direction toggle

  // Held by the pad and the keyboard together, the key stays down until both let go.
  input.pressKey(Key::Right);
  input.setPadButton(PadButton::RightShoulder, false);
  frame();
  // The keyboard press came while the pad already held the key, so it is not a new press, and the
  // pad letting go is not a release.
  EXPECT_FALSE(input.keyDown(Key::Right));
  EXPECT_FALSE(input.keyUp(Key::Right));
  EXPECT_TRUE(input.key(Key::Right));
  input.releaseKey(Key::Right);
  frame();
  EXPECT_TRUE(input.keyUp(Key::Right));
}

TEST_F(InputTest, TouchesReportTheirMovementSinceThePreviousFrame) {
  input.touchDown(0, {100, 100});
  input.touchDown(1, {500, 100});
  frame();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
  input.touchMove(0, {110, 100});
  input.touchMove(0, {130, 90});
  frame();
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
  // Measured from where the finger was in the previous frame, (100, 100), to its last position,
  // (130, 90). The two moves add up; the last one alone would give (20, -10).
  EXPECT_EQ(input.touch(0).deltaPosition, Vec2(30, -10));
  EXPECT_EQ(input.touch(1).phase, TouchPhase::Stationary);
  EXPECT_EQ(input.touch(1).deltaPosition, Vec2(0));
  frame();
  EXPECT_EQ(input.touch(0).deltaPosition, Vec2(0));

  // The first finger lifts: reported once as ended, then the other is first.
  input.touchUp(0, {130, 90});
  frame();
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
  // An ended touch is dropped one frame later and those after it move up, so the index of a finger
  // can change while it is down. Follow a finger by its fingerId, not by its index.
  frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).fingerId, 1);
}

TEST_F(InputTest, MouseAxesFollowThisFramesMovement) {
  input.moveMouse({100, 100});
  // This frame takes (100, 100) as the starting point, so the movement read after the next frame
  // is measured from there.
  frame();
  input.moveMouse({120, 90});
  input.moveMouse({140, 95});
  frame();
  // The axis is a tenth of the distance moved: x goes from 100 to 140, which gives 4, and y from
  // 100 to 95, which gives -0.5.
  EXPECT_FLOAT_EQ(input.axis("Mouse X"), 4);
  EXPECT_FLOAT_EQ(input.axis("Mouse Y"), -0.5f);
  EXPECT_EQ(input.mousePosition(), Vec2(140, 95));
  frame();
  EXPECT_FLOAT_EQ(input.axis("Mouse X"), 0);
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0);
  EXPECT_EQ(rt.log().lines().size(), 1u);  // the unknown axis, reported once
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0);
  EXPECT_EQ(rt.log().lines().size(), 1u);
}

TEST_F(InputTest, PointerChangesListEachPointerInOrder) {
  input.moveMouse({10, 10});  // no button down: not a pointer change
  input.pressMouse(0);
  input.touchDown(3, {50, 50});
  input.moveMouse({20, 10});
  input.moveMouse({30, 10});
  input.releaseMouse(0);
  input.touchUp(7, {0, 0});  // never went down
  frame();
  const auto& c = input.pointerChanges();
  // Eight inputs leave four changes: the mouse down, finger 3 down, one joined move and the mouse
  // up. The move without a button and the lift of a finger that was never down are left out.
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0].pointerId, kMousePointer);
  EXPECT_EQ(c[0].action, PointerAction::Down);
  EXPECT_EQ(c[1].pointerId, 3);
  EXPECT_EQ(c[2].action, PointerAction::Move);
  EXPECT_EQ(c[2].position, Vec2(30, 10));  // the two moves in a row are one
  EXPECT_EQ(c[3].action, PointerAction::Up);
  // Pressed and released within the same frame, the button reports both, as a key does.
  EXPECT_TRUE(input.mouseButtonDown(0));
  EXPECT_TRUE(input.mouseButtonUp(0));
}

TEST_F(InputTest, ReleaseAllLetsGoOfEverything) {
  input.pressKey(Key::Space);
  input.setPadButton(PadButton::LeftShoulder, true);
  input.pressMouse(0);
  input.touchDown(0, {5, 5});
  frame();
  // Like any other input this shows in the next frame, where the keys read as released rather than
  // just vanishing.
  input.releaseAll();
  frame();
  EXPECT_TRUE(input.keyUp(Key::Space));
  // Key::Left was held only through the pad's left shoulder button, so releasing everything has to
  // reach the pad's buttons too.
  EXPECT_TRUE(input.keyUp(Key::Left));
  EXPECT_FALSE(input.key(Key::Left));
  EXPECT_FALSE(input.mouseButton(0));
  EXPECT_FALSE(input.pointerDown(0));
  EXPECT_EQ(input.pointerChanges().size(), 2u);  // the mouse and the finger lifted
}

TEST(KeyNames, NamesAndGamepadMapping) {
  EXPECT_EQ(keyFromName("left"), Key::Left);
  EXPECT_EQ(keyFromName("UpArrow"), Key::Up);
  EXPECT_EQ(keyFromName("Escape"), Key::Escape);
  EXPECT_EQ(keyFromName("q"), Key::Q);
  EXPECT_EQ(keyFromName("7"), Key::Num7);
  // A name that is nearly right gives Unknown, not the closest key.
  EXPECT_EQ(keyFromName("leftt"), Key::Unknown);
  EXPECT_STREQ(keyName(Key::Z), "z");
  EXPECT_EQ(keyForPadButton(PadButton::LeftShoulder), Key::Left);
  // A pad button that plays no key gives Unknown as well, so a caller has to expect that value.
  EXPECT_EQ(keyForPadButton(PadButton::North), Key::Unknown);
}

}  // namespace
}  // namespace rp
