// A slider's value stays in its range (whole when asked), moves its fill, follows the finger and
// reports changes.
#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_support.h"

namespace rp::testing {
namespace {

// set is what goes into setValue and expected is what value() must return afterwards.
struct ClampCase {
  const char* name;
  float min, max;
  bool whole;
  float set;
  float expected;
};

class SliderClamp : public UiTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(SliderClamp, ValueStaysInRangeAndWholeWhenAsked) {
  const ClampCase& k = GetParam();
  auto& s = placed("gearslider", nullptr, {0, 0}, {100, 20}).addComponent<Slider>();
  // Range and rounding are set before the value, because setValue applies the limits in force when
  // it is called.
  s.minValue = k.min;
  s.maxValue = k.max;
  s.wholeNumbers = k.whole;
  s.setValue(k.set);
  EXPECT_FLOAT_EQ(s.value(), k.expected);
}

// Rounding must not escape the range: 0.2 in the whole range 1 to 5 is nearest to 0 but has to
// come out as 1.
INSTANTIATE_TEST_SUITE_P(Cases, SliderClamp,
                         ::testing::Values(ClampCase{"AboveRange", 0, 10, false, 12, 10},
                                           ClampCase{"BelowRange", 0, 10, false, -1, 0},
                                           ClampCase{"InRange", 0, 10, false, 4.25f, 4.25f},
                                           ClampCase{"WholeRoundsDown", 1, 5, true, 3.4f, 3},
                                           ClampCase{"WholeRoundsUp", 1, 5, true, 3.6f, 4},
                                           ClampCase{"WholeAboveRange", 1, 5, true, 9, 5},
                                           ClampCase{"WholeBelowRange", 1, 5, true, 0.2f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

class SliderTest : public UiTest {
 protected:
  // A bar 200 wide at (100, 100) with its fill under a fill area, as the speed bar is built.
  Slider& bar() {
    GameObject& o = image("speedmeterslidr", nullptr, {100, 100}, {200, 20}).gameObject();
    auto& s = o.addComponent<Slider>();
    GameObject& area = placed("Fill Area", &o, {0, 0}, {200, 20});
    // The fill starts with no size; moving its upper anchor to (1, 1) with zero offsets stretches
    // it over the whole area, so its width then follows its anchors.
    auto& fill = *placed("Fill", &area, {0, 0}, {0, 0}).getComponent<RectTransform>();
    fill.anchorMax = {1, 1};
    s.fillRect = &fill;
    // With 0 to 10 laid over 200 units of width, one step of value is 20 units, which the touch
    // positions below rely on.
    s.maxValue = 10;
    return s;
  }
};

TEST_F(SliderTest, ValueWrittenByTheSceneIsClampedAndShownByTheFill) {
  Slider& s = bar();
  std::string error;
  detail::NoRefs refs;
  // This goes through the reflected field, not setValue, so 25 arrives without the setter's clamp;
  // after a frame both value() and the written field must give 10.
  ASSERT_TRUE(s.type().field("value")->read(s, json(25), refs, error)) << error;
  frame();
  EXPECT_FLOAT_EQ(s.value(), 10);
  EXPECT_EQ(s.type().field("value")->write(s), json(10.0));

  // 2.5 of 10 is a quarter of the 200 wide bar, hence 50. No frame runs in between, so the fill
  // has to be right as soon as setValue returns.
  s.setValue(2.5f);
  auto fill = s.fillRect->worldRect();
  ASSERT_TRUE(fill);
  EXPECT_FLOAT_EQ(fill->min.x, 100);
  EXPECT_FLOAT_EQ(fill->size.x, 50);
}

TEST_F(SliderTest, PressingAndDraggingSetTheValueAndReportEachChange) {
  Slider& s = bar();
  s.wholeNumbers = true;
  // The binding carries no argument of its own; the probe's values list shows the number the
  // slider passes in its place.
  s.onValueChanged = {CallBinding{&probe.gameObject(), &probe, "Value", {}}};
  Input& input = Input::of(rt);
  // The x of 162 stands for 3.1, which rounds to 3; y 110 is the middle of the bar's height.
  input.touchDown(0, {100 + 200 * 0.31f, 110});  // 3.1 of 10
  frame();
  input.touchMove(0, {100 + 200 * 0.33f, 110});  // still 3: no report
  frame();
  // 7.9 rounds to 8, the second change to be reported.
  input.touchMove(0, {100 + 200 * 0.79f, 110});
  frame();
  // The bar ends at x 300, but the finger went down on it, so the drag still counts out here and
  // the value stops at the maximum.
  input.touchMove(0, {900, 110});  // past the end
  frame();
  EXPECT_EQ(probe.values, (std::vector<double>{3, 8, 10}));
  EXPECT_FLOAT_EQ(s.value(), 10);

  // The finger is still down from the drag above, so this checks that switching the slider off
  // also stops a drag under way; x 100 would otherwise mean 0.
  s.interactable = false;
  input.touchMove(0, {100, 110});
  frame();
  EXPECT_FLOAT_EQ(s.value(), 10);
}

TEST_F(SliderTest, ValueSetWithoutNotifyStaysQuiet) {
  Slider& s = bar();
  s.onValueChanged = {CallBinding{&probe.gameObject(), &probe, "Value", {}}};
  s.setValueWithoutNotify(3);
  // The value is already 3, so even the notifying setter has no change to report.
  s.setValue(3);
  EXPECT_TRUE(probe.values.empty());
  s.setValue(4);
  EXPECT_EQ(probe.values, (std::vector<double>{4}));
}

}  // namespace
}  // namespace rp::testing

namespace rp::testing {
namespace {

TEST_F(SliderTest, ShowsItsValueOnItsValueText) {
  GameObject& o = image("Turning", nullptr, {100, 100}, {200, 40}).gameObject();
  auto& s = o.addComponent<Slider>();
  auto& label = placed("Value", nullptr, {320, 100}, {60, 40}).addComponent<Text>();
  s.valueText = &label;
  s.minValue = 1;
  s.maxValue = 5;
  s.wholeNumbers = true;
  s.setValue(3);
  EXPECT_EQ(label.text, "3");
  // The text shows the value as kept, not as asked for: 4.6 is rounded to 5 first.
  s.setValue(4.6f);
  EXPECT_EQ(label.text, "5");
  // With rounding off, the same label has to show the fraction.
  s.wholeNumbers = false;
  s.setValue(2.5f);
  EXPECT_EQ(label.text, "2.5");
}

}  // namespace
}  // namespace rp::testing
