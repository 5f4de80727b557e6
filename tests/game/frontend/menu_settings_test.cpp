// The menu's settings, first-visit markers and level starts.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/platform/loading_spinner.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "tests/game/frontend/frontend_app.h"

namespace rp::testing {
namespace {

// The path must name an existing object with a Button, since neither lookup is checked for null.
bool interactable(FrontendApp& app, const std::string& path) {
  return app.rt().find(path)->getComponent<Button>()->interactable;
}

TEST(MenuControls, TheStoredSchemeSetsButtonsAndTicksAndAnUnknownOneLeavesTheScene) {
  struct Case {
    int controls;
    bool checkmanual, checkAuto, manualButton, autoButton;
  };
  // The scene starts with everything shown and interactable.
  const Case cases[] = {
      {0, true, false, true, false}, {1, false, true, false, true}, {2, true, true, true, true}};
  // Scheme 0 ticks manual and leaves only its button interactable, and scheme 1 does the same for
  // automatic. Value 2 matches neither, so both ticks and both buttons stay as the scene has them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.controls);
    FrontendApp app;
    app.setStore("controls", c.controls);
    ASSERT_TRUE(app.load("menu"));
    app.frames(1);
    EXPECT_EQ(app.active("/Canvas/CheckManual"), c.checkmanual);
    EXPECT_EQ(app.active("/Canvas/CheckAuto"), c.checkAuto);
    EXPECT_EQ(interactable(app, "/Canvas/Manual"), c.manualButton);
    EXPECT_EQ(interactable(app, "/Canvas/Automatic"), c.autoButton);
    // The menu only reads the value here: even the unknown 2 is still stored afterwards.
    EXPECT_EQ(app.store("controls"), c.controls);
  }
}

TEST(MenuSound, AnyNonZeroValueMutesAndIsRewrittenAsOneWithTicksToMatch) {
  FrontendApp app;
  // 7 stands for any value other than 0 and 1. Loading the menu must both treat it as muted and
  // store it again as 1.
  app.setStore("Sound", 7);
  ASSERT_TRUE(app.load("menu"));
  app.frames(1);
  EXPECT_EQ(app.store("Sound"), 1);
  EXPECT_EQ(app.rt().find("/Music")->getComponent<AudioSource>()->volume, 0);
  // The button for the state already in force is the one that cannot be pressed. While muted,
  // CheckON is the tick that shows; once ONSound has run, it is CheckOFF.
  EXPECT_FALSE(interactable(app, "/Canvas/SoundOff"));
  EXPECT_TRUE(app.active("/Canvas/CheckON"));
  EXPECT_FALSE(app.active("/Canvas/CheckOFF"));
  app.call("menu", "ONSound");
  EXPECT_EQ(app.store("Sound"), 0);
  EXPECT_EQ(app.rt().find("/Music")->getComponent<AudioSource>()->volume, 1);
  EXPECT_FALSE(interactable(app, "/Canvas/SoundOn"));
  EXPECT_TRUE(interactable(app, "/Canvas/SoundOff"));
  EXPECT_TRUE(app.active("/Canvas/CheckOFF"));
  EXPECT_FALSE(app.active("/Canvas/CheckON"));
}

TEST(MenuSensitivity, TheSliderOpensOnTheStoredStepAndWritesOnlyWholeSteps) {
  FrontendApp app;
  app.setStore("gearslider", 5);
  ASSERT_TRUE(app.load("menu"));
  app.frames(1);
  Slider* slider = app.rt().find("/Canvas/Slider")->getComponent<Slider>();
  EXPECT_EQ(slider->value(), 5);
  EXPECT_EQ(app.store("gearslider"), 5);
  // 2.5 lies between two steps, so the stored 5 must survive both frames. The whole value 2 set
  // next is stored within a single frame.
  slider->setValue(2.5f);
  app.frames(2);
  EXPECT_EQ(app.store("gearslider"), 5);
  slider->setValue(2);
  app.frames(1);
  EXPECT_EQ(app.store("gearslider"), 2);
}

TEST(MenuSensitivity, AFreshInstallStoresStepThreeOnTheFirstFrame) {
  FrontendApp app;
  // Nothing is stored before this load, so the 3 can only come from the menu's own default.
  ASSERT_TRUE(app.load("menu"));
  app.frames(1);
  EXPECT_EQ(app.store("gearslider"), 3);
}

TEST(MenuStart, RunsAtNormalSpeedAfterAPausedLevelAndStopsTheSpinner) {
  FrontendApp app;
  // The stopped clock and the running spinner are set up before the load, as a paused level would
  // leave them. The menu has to undo both when it starts.
  app.rt().time().setTimeScale(0);
  LoadingSpinner::of(app.rt()).start();
  ASSERT_TRUE(app.load("menu"));
  app.frames(1);
  EXPECT_EQ(app.rt().time().timeScale(), 1);
  EXPECT_FALSE(LoadingSpinner::of(app.rt()).running());
  // Losing focus stops game time, and getting it back must return the scale to 1, not to the 0
  // that was in force before the menu loaded.
  app.rt().setFocus(false);
  EXPECT_EQ(app.rt().time().timeScale(), 0);
  app.rt().setFocus(true);
  EXPECT_EQ(app.rt().time().timeScale(), 1);
}

TEST(MenuLevelStart, LoadsTheLevelAndHidesTheFirstVisitMarkersForGood) {
  FrontendApp app;
  ASSERT_TRUE(app.load("menu"));
  app.frames(1);
  EXPECT_TRUE(app.active("/Canvas/PlayHint"));
  ASSERT_TRUE(app.call("menu", "loadScene", "level"));
  // The spinner is already running while the menu is still the active scene. The switch to the
  // level happens in the next frame.
  EXPECT_TRUE(LoadingSpinner::of(app.rt()).running());
  app.frames(1);
  EXPECT_EQ(app.rt().activeScene().name(), "level");
  EXPECT_EQ(app.store("OnceBlink"), 1);
  // The menu is loaded again on the same store, where OnceBlink is now 1, and that keeps all three
  // markers hidden.
  ASSERT_TRUE(app.load("menu"));
  app.frames(1);
  for (const char* marker : {"/Canvas/PlayHint", "/Canvas/GoHint", "/Canvas/Mode1Hint"})
    EXPECT_FALSE(app.active(marker)) << marker;
}

TEST(MenuLevelStart, ALevelOutsideTheBuildIsReportedAndTheMenuStays) {
  FrontendApp app;
  ASSERT_TRUE(app.load("menu"));
  app.frames(1);
  app.call("menu", "loadScene", "river_09");
  app.frames(1);
  EXPECT_EQ(app.rt().activeScene().name(), "menu");
  EXPECT_TRUE(app.logHas("\"river_09\" is not in this build"));
  EXPECT_FALSE(LoadingSpinner::of(app.rt()).running());
  // A start that fails must not use up the first visit, so the flag stays 0 and the spinner is not
  // left running.
  EXPECT_EQ(app.store("OnceBlink"), 0);
}

}  // namespace
}  // namespace rp::testing
