// The layout check reports what a player would see wrong, and only that.
#include "engine/ui/layout_report.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/input/input.h"
#include "engine/render/font.h"
#include "engine/ui/follows_world.h"
#include "engine/ui/modal_panel.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_support.h"

namespace rp::testing {
namespace {

// The using declarations make button and placed public, and text is public too, because the case
// builders further down are lambdas outside the class that build through a LayoutCheck reference.
class LayoutCheck : public UiTest {
 public:
  using UiTest::button;
  using UiTest::placed;

 protected:
  void SetUp() override {
    std::string error;
    // A skip in SetUp keeps the test body from running, so a machine without the font skips these
    // tests instead of failing them.
    if (!font.loadDefault(error)) GTEST_SKIP() << "no DejaVu font here: " << error;
  }

 public:
  Text& text(const std::string& name, GameObject* parent, Vec2 min, Vec2 size, std::string s) {
    Text& t = placed(name, parent, min, size).addComponent<Text>();
    t.text = std::move(s);
    t.fontSize = 30;
    return t;
  }

 protected:
  std::vector<std::string> found(const LayoutScreen& screen = {}) {
    // One frame runs before the check, so widgets a test has just built have been through an
    // update. Findings become "kind path" strings in the order checkLayout returns them, and the
    // tests compare that order too.
    frame();
    std::vector<std::string> out;
    for (const LayoutFinding& f : checkLayout(rt, font, screen)) out.push_back(f.kind + " " + f.path);
    return out;
  }
  Font font;
};

using Found = std::vector<std::string>;

TEST_F(LayoutCheck, AButtonWithItsOwnLabelAndClearNeighboursIsFine) {
  Button& play = button("Play", nullptr, {100, 100}, {300, 80});
  // The label covers its whole parent and still counts as fine; the gap from x 400 to 500 keeps
  // Quit clear of Play.
  text("Label", &play.gameObject(), {0, 0}, {300, 80}, "Play");
  button("Quit", nullptr, {500, 100}, {300, 80});
  EXPECT_EQ(found(), Found{});
}

// build runs inside the test body, on a fixture whose runtime and font are ready; an empty
// expected list means the check must stay silent.
struct Case {
  const char* name;
  std::function<void(LayoutCheck&)> build;
  Found expected;
};

class LayoutFaults : public LayoutCheck, public ::testing::WithParamInterface<Case> {};

TEST_P(LayoutFaults, AreReportedWithThePathOfTheWidget) {
  GetParam().build(*this);
  EXPECT_EQ(found(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutFaults,
    ::testing::Values(
        Case{"OverlappingButtons",
             [](LayoutCheck& t) {
               // A spans x 100 to 300 and y 100 to 180, B starts at (250, 120), so they share 50 x
               // 60. One finding comes out, under the later widget's path.
               t.button("A", nullptr, {100, 100}, {200, 80});
               t.button("B", nullptr, {250, 120}, {200, 80});
             },
             {"overlap /HudCanvas/B"}},
        Case{"TextOverAButtonThatIsNotItsParent",
             [](LayoutCheck& t) {
               // Hint lies over A but hangs from the canvas, so it does not pass as A's own label.
               t.button("A", nullptr, {100, 100}, {200, 80});
               t.text("Hint", nullptr, {120, 110}, {300, 60}, "Tap here");
             },
             {"overlap /HudCanvas/Hint"}},
        Case{"ButtonCutOffByTheScreenEdge",
             [](LayoutCheck& t) { t.button("Back", nullptr, {-40, 600}, {120, 60}); },
             {"outside /HudCanvas/Back"}},
        Case{"TextTooBigForItsBox",
             [](LayoutCheck& t) {
               t.text("Title", nullptr, {100, 300}, {120, 40}, "Riverpaddle");
             },
             {"overflow /HudCanvas/Title"}},
        Case{"WhatAnOpenPanelCoversIsNotLookedAt",
             [](LayoutCheck& t) {
               // A and B overlap by 150 x 80 and would be reported without the panel. Neither
               // touches its rectangle, so being modal is what hides them, not their position.
               t.button("A", nullptr, {100, 100}, {200, 80});
               t.button("B", nullptr, {150, 100}, {200, 80});
               GameObject& panel = t.placed("Panel", nullptr, {400, 300}, {300, 200});
               panel.addComponent<ModalPanel>();
               t.button("Close", &panel, {50, 50}, {200, 80});
             },
             Found{}},
        Case{"AWidgetTheGameMovesOverTheWorldIsLeftOut",
             [](LayoutCheck& t) {
               t.button("A", nullptr, {100, 100}, {200, 80});
               GameObject& pointer = t.placed("Pointer", nullptr, {150, 120}, {100, 100});
               // The component sits on Pointer alone, yet its child Distance must be left out as
               // well, though it lies over A.
               pointer.addComponent<FollowsWorld>();
               t.text("Distance", &pointer, {0, 0}, {100, 40}, "12 m");
             },
             Found{}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutCheck, PhonesWantFingertipTargetsInsideTheSafeArea) {
  Input::of(rt).setWindowSize({915, 412});  // a phone held sideways, in CSS pixels
  button("Small", nullptr, {600, 200}, {40, 40});
  button("UnderTheNotch", nullptr, {10, 200}, {100, 100});
  LayoutScreen phone = phoneScreen({915, 412});
  EXPECT_EQ(found(phone), (Found{"small /HudCanvas/Small", "outside /HudCanvas/UnderTheNotch"}));
  // The window still has the phone's size here; only the default LayoutScreen argument differs.
  EXPECT_EQ(found(), Found{});  // the same in a desktop window
}

}  // namespace
}  // namespace rp::testing
