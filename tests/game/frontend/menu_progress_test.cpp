// Which modes and levels the menu opens, and the locked-mode message.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "tests/game/frontend/frontend_app.h"

namespace rp::testing {
namespace {

// Open: lock hidden and button interactable.
bool levelOpen(FrontendApp& app, int mode, int level) {
  // The path joins both numbers, so mode 2, level 1 gives "/Canvas/M2L1", and its lock is the
  // child "/Canvas/M2L1/Lock".
  const std::string path = "/Canvas/M" + std::to_string(mode) + "L" + std::to_string(level);
  GameObject* button = app.rt().find(path);
  // A button that is not found counts as closed. The null check comes first because the component
  // is read through the pointer.
  return button && button->getComponent<Button>()->interactable && !app.active(path + "/Lock");
}

// Both progress values go into the store before the scene loads, and the one frame afterwards lets
// the menu's components start and read them. The load is checked with EXPECT because ASSERT only
// works in functions that return void.
FrontendApp& menuWith(FrontendApp& app, int mode1, int mode2) {
  app.setStore("mode1lvlunlock", mode1);
  app.setStore("mode2lvlunlock", mode2);
  EXPECT_TRUE(app.load("menu"));
  app.frames(1);
  return app;
}

TEST(LevelUnlock, OpensLevelsBelowTheProgressAndTheNextModeAboveFive) {
  struct Case {
    int mode1, mode2;
    std::vector<int> mode1Open;  // levels 1 to 5
    bool mode2First, mode2Second, mode3First;
  };
  // Level 1 of mode 1 is open even at 0; beyond that, a level opens when its number is below the
  // stored progress. So 3 opens levels 1 and 2, and 5 opens up to 4. Only 6 opens level 5, and
  // with it the first level of the next mode.
  const Case cases[] = {
      {0, 0, {1}, false, false, false},
      {3, 0, {1, 2}, false, false, false},
      {5, 0, {1, 2, 3, 4}, false, false, false},
      {6, 0, {1, 2, 3, 4, 5}, true, false, false},
      {6, 3, {1, 2, 3, 4, 5}, true, true, false},
      {6, 6, {1, 2, 3, 4, 5}, true, true, true},
      // Progress beyond the buttons of a mode stops at the last one.
      {40, 40, {1, 2, 3, 4, 5}, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.mode1 << "/" << c.mode2);
    // Each case gets its own app, so no stored progress carries over from the case before.
    FrontendApp app;
    menuWith(app, c.mode1, c.mode2);
    for (int level = 1; level <= 5; ++level) {
      const bool expected =
          std::find(c.mode1Open.begin(), c.mode1Open.end(), level) != c.mode1Open.end();
      EXPECT_EQ(levelOpen(app, 1, level), expected) << "level " << level;
    }
    EXPECT_EQ(levelOpen(app, 2, 1), c.mode2First);
    EXPECT_EQ(levelOpen(app, 2, 2), c.mode2Second);
    EXPECT_EQ(levelOpen(app, 3, 1), c.mode3First);
  }
}

TEST(ModeInfo, NamesTheModeStillToClearByTheThresholdsThatOpenTheModes) {
  struct Case {
    int mode1, mode2;
    const char* message;
  };
  // The message changes at 6, the same value that opens the next mode. With 6 and 6 nothing is
  // left to clear, so the text set in the scene stays.
  const Case cases[] = {
      {0, 0, "Clear 5 Levels of River Crossing Mode"},
      // Mode 2 is still closed at 5, so the message still names the river-crossing mode.
      {5, 0, "Clear 5 Levels of River Crossing Mode"},
      {6, 5, "Clear 5 Levels of Check point Racing Mode"},
      {6, 6, "(scene text)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.mode1 << "/" << c.mode2);
    FrontendApp app;
    menuWith(app, c.mode1, c.mode2);
    ASSERT_TRUE(app.call("menu", "modeinfo"));
    EXPECT_EQ(app.rt().find("/Canvas/ModeInfo/Message")->getComponent<Text>()->text, c.message);
    // The panel opens and closes through an animator flag, so the test reads the flag and not the
    // active state.
    Animator* panel = app.rt().find("/Canvas/ModeInfo")->getComponent<Animator>();
    EXPECT_TRUE(panel->GetBool("modinfBool"));
    app.call("menu", "exitmodeinfo");
    EXPECT_FALSE(panel->GetBool("modinfBool"));
  }
}

}  // namespace
}  // namespace rp::testing
