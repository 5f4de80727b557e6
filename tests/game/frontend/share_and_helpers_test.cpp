// Share links, rate-us, the blinking image, the flip-book and the anchor fitting.
#include <gtest/gtest.h>

#include "engine/platform/share_sheet.h"
#include "engine/platform/system_browser.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/frontend/animated_gif.h"
#include "game/frontend/rateus.h"
#include "game/frontend/ui_anchor.h"
#include "tests/game/frontend/frontend_app.h"

namespace rp::testing {
namespace {

TEST(ShareButtons, OpenTheRunningPlatformsLinksWithEncodedQueries) {
  struct Case {
    Platform platform;
    std::vector<std::string> opened;
    std::string shared;
  };
  // Reserved characters in the link and the text must be escaped: "Race me & win" becomes
  // "Race%20me%20%26%20win", as a bare & would start a new query parameter. On other platforms the
  // two link buttons open nothing, while the share sheet still gets the same store link as on
  // Android.
  const Case cases[] = {
      {Platform::Android,
       {"https://one.example/share?u=https%3A%2F%2Fstore.example%2Fa%3Fid%3Drp",
        "https://two.example/"
        "post?text=Race%20me%20%26%20win&url=https%3A%2F%2Fstore.example%2Fa%3Fid%3Drp"},
       "Riverpaddle\nhttps://store.example/a?id=rp"},
      {Platform::IPhone,
       {"https://one.example/share?u=https%3A%2F%2Fstore.example%2Fi%2Frp",
        "https://two.example/post?text=iPhone%20race&url=https%3A%2F%2Fstore.example%2Fi%2Frp"},
       "Riverpaddle\nhttps://store.example/i/rp"},
      {Platform::Other, {}, "Riverpaddle\nhttps://store.example/a?id=rp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platformName(c.platform));
    FrontendApp app;
    DeviceProfile p;
    p.platform = c.platform;
    // The platform is set before the menu loads, so its components already see it when they start.
    app.device(p);
    ASSERT_TRUE(app.load("menu"));
    app.frames(1);
    app.call("menu", "FBBtn_Click");
    app.call("menu", "TwitterBtn_Click");
    app.call("menu", "Share_Click");
    // The opened links are compared as a list, so their order must match the order of the clicks.
    EXPECT_EQ(SystemBrowser::of(app.rt()).opened(), c.opened);
    EXPECT_EQ(ShareSheet::of(app.rt()).shared(), std::vector<std::string>{c.shared});
  }
}

TEST(RateUs, RatingOpensTheStorePageAndStoresItLaterStoresNothing) {
  FrontendApp app;
  ASSERT_TRUE(app.load("level"));
  GameObject& prompt = app.rt().createObject("RatePrompt");
  auto& r = prompt.addComponent<rateus>();
  // The prompt is built by hand after the scene has loaded, so it is woken explicitly before its
  // buttons are used.
  app.rt().wake(prompt);
  r.Later_Rate();
  EXPECT_FALSE(prompt.activeSelf());
  EXPECT_EQ(app.store("rateus"), 0);
  // Later has hidden the prompt, so it is shown again for the second answer, which has to hide it
  // by itself.
  prompt.setActive(true);
  r.Rateus();
  EXPECT_FALSE(prompt.activeSelf());
  EXPECT_EQ(app.store("rateus"), 1);
  EXPECT_EQ(SystemBrowser::of(app.rt()).opened(),
            std::vector<std::string>{"https://store.example/a?id=rp"});
}

TEST(FlipBook, FollowsTheGameClock) {
  // The arguments are seconds, pictures per second and picture count. 0.25 s at 10 a second is
  // 2.5, which rounds down to picture 2, and 0.4 s reaches 4 and wraps to 0. The added 1e-6 keeps
  // rounding from leaving a time just short of its boundary.
  EXPECT_EQ(flipBookFrame(0.0, 10, 4), 0u);
  EXPECT_EQ(flipBookFrame(0.1 + 1e-6, 10, 4), 1u);
  EXPECT_EQ(flipBookFrame(0.4 + 1e-6, 10, 4), 0u);
  EXPECT_EQ(flipBookFrame(0.25, 10, 4), 2u);
  FrontendApp app;
  ASSERT_TRUE(app.load("menu"));
  app.frames(7);  // 7/60 s: frame 1
  EXPECT_EQ(app.rt().find("/Flipbook")->getComponent<MeshRenderer>()->mainTexture, "f1");
}

TEST(Blink, HiddenHalfASecondThenShownAndEachActivationStartsHidden) {
  FrontendApp app;
  ASSERT_TRUE(app.load("menu"));
  GameObject* blink = app.rt().find("/Canvas/Blink");
  Image* image = blink->getComponent<Image>();
  blink->setActive(true);
  EXPECT_FALSE(image->enabled());
  // The checks fall at 0.45, 0.55, 1.05 and 1.55 seconds, just to either side of the half-second
  // changes, so small timing errors do not matter.
  app.seconds(0.45f);
  EXPECT_FALSE(image->enabled());
  app.seconds(0.1f);
  EXPECT_TRUE(image->enabled());
  app.seconds(0.5f);
  EXPECT_FALSE(image->enabled());  // the next cycle
  app.seconds(0.5f);
  EXPECT_TRUE(image->enabled());
  app.seconds(0.1f);
  blink->setActive(false);
  // The image is switched on by hand while the object is inactive, so only the new activation can
  // hide it again.
  image->setEnabled(true);
  blink->setActive(true);
  EXPECT_FALSE(image->enabled());
}

TEST(UiAnchorFit, TurnsMarginsIntoAnchorsKeepingThePlace) {
  FrontendApp app;
  ASSERT_TRUE(app.load("level"));
  GameObject& canvasObject = app.rt().createObject("Canvas");
  canvasObject.addComponent<Canvas>();
  auto& parentRect = canvasObject.addComponent<RectTransform>();
  (void)parentRect;
  GameObject& parent = app.rt().createObject("Parent", &canvasObject);
  auto& p = parent.addComponent<RectTransform>();
  // Both anchors sit on one point, so the parent measures 200 by 100 from its offsets alone,
  // whatever the size of the canvas.
  p.anchorMin = p.anchorMax = Vec2(0.5f);
  p.offsetMin = Vec2(-100, -50);
  p.offsetMax = Vec2(100, 50);
  GameObject& child = app.rt().createObject("Child", &parent);
  auto& r = child.addComponent<RectTransform>();
  r.anchorMin = Vec2(0);
  r.anchorMax = Vec2(1);
  r.offsetMin = Vec2(10, 20);
  r.offsetMax = Vec2(-10, -20);
  auto& anchor = parent.addComponent<UiAnchor>();
  // The margins become fractions of the parent: 10 of 200 is 0.05 and 20 of 100 is 0.2, with 0.95
  // and 0.8 on the far sides. The offsets then have to be zero, or the margins would count twice.
  anchor.setanchors(&child);
  EXPECT_NEAR(r.anchorMin.x, 0.05f, 1e-6);
  EXPECT_NEAR(r.anchorMin.y, 0.2f, 1e-6);
  EXPECT_NEAR(r.anchorMax.x, 0.95f, 1e-6);
  EXPECT_NEAR(r.anchorMax.y, 0.8f, 1e-6);
  EXPECT_EQ(r.offsetMin, Vec2(0));
  EXPECT_EQ(r.offsetMax, Vec2(0));
}

}  // namespace
}  // namespace rp::testing
