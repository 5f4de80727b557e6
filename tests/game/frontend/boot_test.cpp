// The boot sequence and the one-time consent dialogue.
#include <gtest/gtest.h>

#include "engine/platform/build_settings.h"
#include "engine/platform/loading_spinner.h"
#include "engine/platform/system_browser.h"
#include "tests/game/frontend/frontend_app.h"

namespace rp::testing {
namespace {

// Loads the boot scene and follows two things that run side by side, the timed change to the menu
// and the consent dialogue. The dialogue does not hold up the menu and outlives the scene it came
// from. Its answer is the stored policyshow value: 1 keeps it away, and since that value stays in
// the store it still holds when the boot scene is loaded again.
TEST(Boot, SpinsTheSmallInvertedSpinnerAndLoadsTheMenuAfterOneAndAHalfSecondsWithoutAnAnswer) {
  FrontendApp app;
  ASSERT_TRUE(app.load("boot"));
  app.frames(1);
  LoadingSpinner& spinner = LoadingSpinner::of(app.rt());
  EXPECT_TRUE(spinner.running());
  EXPECT_EQ(spinner.style(), 3);
  // One frame plus 84 more is about 1.42 seconds, still short of 1.5; the 9 frames after that
  // bring it to about 1.57.
  app.seconds(1.4f);
  EXPECT_EQ(app.rt().activeScene().name(), "boot");
  app.seconds(0.15f);
  EXPECT_EQ(app.rt().activeScene().name(), "menu");
  // The dialogue, never answered, is still up over the menu, and the menu stopped the spinner.
  EXPECT_TRUE(app.active("/Consent/Dialogue"));
  EXPECT_FALSE(spinner.running());
  EXPECT_EQ(app.store("policyshow"), 0);
}

TEST(Consent, ShowsUntilAnsweredOnce) {
  struct Case {
    const char* name;
    int stored;  // -1: never written
    bool shown;
  };
  const Case cases[] = {{"fresh install", -1, true}, {"answered", 1, false}, {"stray 2", 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrontendApp app;
    // A negative value leaves the key unwritten, so the first case runs on a store that has never
    // held an answer.
    if (c.stored >= 0) app.setStore("policyshow", c.stored);
    ASSERT_TRUE(app.load("boot"));
    app.frames(1);
    EXPECT_EQ(app.active("/Consent/Dialogue"), c.shown);
  }
}

TEST(Consent, EveryButtonClosesTheDialogueForGoodAndOnlyThePolicyButtonOpensThePage) {
  for (const char* op : {"yesClicked", "noClicked", "showPrivacyClicked"}) {
    SCOPED_TRACE(op);
    FrontendApp app;
    // 2 still counts as unanswered, so the 1 read below must have been written by the button.
    app.setStore("policyshow", 2);
    ASSERT_TRUE(app.load("boot"));
    app.frames(1);
    ASSERT_TRUE(app.call("PrivacyPolicy", op));
    EXPECT_FALSE(app.active("/Consent/Dialogue"));
    EXPECT_EQ(app.store("policyshow"), 1);
    const auto& opened = SystemBrowser::of(app.rt()).opened();
    if (std::string(op) == "showPrivacyClicked")
      EXPECT_EQ(opened, std::vector<std::string>{"https://test.example/privacy"});
    else
      EXPECT_TRUE(opened.empty());
    // The next start of the app shows nothing.
    ASSERT_TRUE(app.load("boot"));
    app.frames(1);
    EXPECT_FALSE(app.active("/Consent/Dialogue"));
  }
}

TEST(Consent, ThePolicyButtonAnswersEvenWhenTheAddressCannotBeOpened) {
  FrontendApp app;
  app.rt().log().setEcho(false);
  nlohmann::json s = FrontendApp::settings();
  s["privacyPolicyAddress"] = "file:///etc/passwd";
  // Replaces the settings from the constructor before the scene loads, so the dialogue never sees
  // the usual address.
  BuildSettings::of(app.rt()).set(s);
  ASSERT_TRUE(app.load("boot"));
  app.frames(1);
  app.call("PrivacyPolicy", "showPrivacyClicked");
  EXPECT_EQ(app.store("policyshow"), 1);
  EXPECT_FALSE(app.active("/Consent/Dialogue"));
  EXPECT_TRUE(SystemBrowser::of(app.rt()).opened().empty());
}

}  // namespace
}  // namespace rp::testing
