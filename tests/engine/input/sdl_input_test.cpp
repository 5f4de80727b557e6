// The window's SDL events arrive in Input as the game expects them: y up, fingers numbered
// from 0, touch-made mouse events and key repeats dropped. No SDL subsystem is needed.
#include "engine/input/sdl_input.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"

namespace rp {
namespace {

// Each helper fills a zeroed SDL_Event with just the fields its test needs and passes it straight
// to feed.handle(). Tests queue their events first and then call frame(), after which the
// per-frame answers such as keyDown and touch are read.
class SdlFeed : public ::testing::Test {
 protected:
  SdlFeed() : input(Input::of(rt)), feed(input) {
    rt.log().setEcho(false);
    // The expected positions below are worked out from this 800 by 600 window.
    input.setWindowSize({800, 600});
  }
  void frame() { rt.frame(1.0f / 60); }
  void key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    feed.handle(e);
  }
  void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    feed.handle(e);
  }
  void button(Uint32 type, Uint8 b, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = b;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    feed.handle(e);
  }

  // Declaration order matters: input is bound from rt and feed is built on input, so rt has to
  // come first.
  Runtime rt;
  Input& input;
  SdlInputFeeder feed;
};

TEST_F(SdlFeed, KeysAndRepeats) {
  key(SDL_KEYDOWN, SDLK_RIGHT);
  key(SDL_KEYDOWN, SDLK_RIGHT, 1);  // the key held, repeating
  key(SDL_KEYUP, SDLK_RIGHT);
  key(SDL_KEYDOWN, SDLK_a);
  frame();
  // Press and release came within one frame, yet both edges must show, so a quick tap is not lost.
  EXPECT_TRUE(input.keyDown(Key::Right));
  EXPECT_TRUE(input.keyUp(Key::Right));
  EXPECT_TRUE(input.key(Key::A));
  EXPECT_EQ(keyFromSdl(SDLK_F1), Key::Unknown);
}

TEST_F(SdlFeed, MouseYIsFlippedAndTouchMadeMouseEventsAreDropped) {
  button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50);
  button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 300, 300, SDL_TOUCH_MOUSEID);
  frame();
  EXPECT_TRUE(input.mouseButtonDown(0));
  EXPECT_FALSE(input.mouseButton(1));
  // SDL counts y from the top: 600 - 50 = 550.
  EXPECT_EQ(input.mousePosition(), Vec2(100, 550));
}

TEST_F(SdlFeed, FingersGetSmallIdsInScreenPixels) {
  finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f);
  finger(SDL_FINGERDOWN, 42, 0.75f, 0.5f);
  frame();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.touch(0).fingerId, 0);
  // SDL gives fingers as fractions of the window: 0.25 * 800 = 200 across, and (1 - 0.25) * 600 =
  // 450 up.
  EXPECT_EQ(input.touch(0).position, Vec2(200, 450));
  EXPECT_EQ(input.touch(1).fingerId, 1);

  finger(SDL_FINGERUP, 9001, 0.25f, 0.25f);
  finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);  // takes the freed id
  finger(SDL_FINGERMOTION, 42, 1.0f, 0.5f);
  frame();
  // Finger 42 went from 0.75 to 1.0 of the width, 0.25 * 800 = 200 pixels, and kept its height.
  EXPECT_EQ(input.touch(1).deltaPosition, Vec2(200, 0));
  EXPECT_TRUE(input.pointerDown(0));
  EXPECT_EQ(input.pointerPosition(0), Vec2(400, 300));
}

TEST_F(SdlFeed, ControllerShouldersAndFocusLoss) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.button = SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
  feed.handle(e);
  frame();
  EXPECT_TRUE(input.keyDown(Key::Left));

  // No button-up event is sent, so the release expected below can come only from losing focus.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  feed.handle(focus);
  frame();
  EXPECT_TRUE(input.keyUp(Key::Left));

  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  resize.window.data1 = 1024;
  resize.window.data2 = 768;
  feed.handle(resize);
  // Read without a frame() in between: the new size counts as soon as the event is handled.
  EXPECT_EQ(input.screenSize(), Vec2(1024, 768));
}

}  // namespace
}  // namespace rp
