// Tracks on reflected fields of other components, the way panels slide their rect offsets.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/anim/animator.h"
#include "engine/core/runtime.h"
#include "tests/engine/anim/anim_test_support.h"

namespace rp {

// Stands in for a UI rect and a few other kinds of field a clip may drive.
class AnimTestPanel : public Component {
  // Supplies the declaration of reflect(), which is defined after the registration below.
  RP_COMPONENT(AnimTestPanel)

 public:
  Vec2 offsetMin{0};
  float alpha = 1;
  int32_t steps = 0;
  bool shown = false;
  Color tint;
  std::string label;
  // Not reflected: a plain counter that the tests read directly to see how often the op ran.
  int dips = 0;
  void dipped() { ++dips; }
};

RP_REGISTER(AnimTestPanel)

void AnimTestPanel::reflect(Reflect<AnimTestPanel>& r) {
  // These names are what clips use: a track names "AnimTestPanel.alpha", and an event names the op
  // "dipped". Renaming one here breaks the JSON in the tests.
  r.field("offsetMin", &AnimTestPanel::offsetMin)
      .field("alpha", &AnimTestPanel::alpha)
      .field("steps", &AnimTestPanel::steps)
      .field("shown", &AnimTestPanel::shown)
      .field("tint", &AnimTestPanel::tint)
      .field("label", &AnimTestPanel::label)
      .op("dipped", &AnimTestPanel::dipped);
}

namespace {

using testing::controllerFrom;

// Ten frames make 0.25 s, the moment at which the field cases are checked.
constexpr float kTrackDt = 0.025f;

// Compares by the type of the expected value: floats within 1e-3, everything else exactly, arrays
// element by element. Write "-200.0" to allow rounding error and "3" to demand exactly 3. The size
// check comes first so that no element past the end is read.
void expectNear(const json& actual, const json& expected) {
  if (expected.is_array()) {
    ASSERT_TRUE(actual.is_array() && actual.size() == expected.size()) << actual.dump();
    for (size_t i = 0; i < expected.size(); ++i) expectNear(actual[i], expected[i]);
  } else if (expected.is_number_float()) {
    EXPECT_NEAR(actual.get<double>(), expected.get<double>(), 1e-3);
  } else {
    EXPECT_EQ(actual, expected);
  }
}

struct FieldCase {
  const char* field;
  const char* keys;
  const char* expected;  // the field 0.25 s into the clip
};

// googletest prints parameters with this; without it a failure would show the raw bytes of the
// struct.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.field; }

class FieldTrack : public ::testing::TestWithParam<FieldCase> {};

// Setting and reading both go through the field's reflected name, so one test body serves vectors,
// numbers, flags and colours alike.
TEST_P(FieldTrack, SetsTheFieldThroughReflection) {
  const FieldCase& c = GetParam();
  Runtime rt;
  GameObject& o = rt.createObject("panel");
  auto& panel = o.addComponent<AnimTestPanel>();
  auto& anim = o.addComponent<Animator>();
  json track = {{"property", std::string("AnimTestPanel.") + c.field},
                {"keys", json::parse(c.keys)}};
  // The nested braces build lists: one state in "states", holding one track.
  ASSERT_TRUE(
      anim.setController(controllerFrom({{"states", {{{"name", "Run"}, {"tracks", {track}}}}}})));
  for (int i = 0; i < 10; ++i) rt.frame(kTrackDt);
  expectNear(panel.type().field(c.field)->write(panel), json::parse(c.expected));
}

// Worked at 0.25 s: offsetMin is halfway from -400 to 0, alpha a quarter of the way from 1 to 0,
// and shown is past its last key. The first tint key gives no alpha, which counts as 1, so halfway
// to 0 is 0.5.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FieldTrack,
    ::testing::Values(FieldCase{"offsetMin", "[[0, [-400, 20]], [0.5, [0, 20]]]", "[-200.0, 20.0]"},
                      FieldCase{"alpha", "[[0, 1], [1, 0]]", "0.75"},
                      FieldCase{"steps", "[[0, 0], [1, 11]]", "3"},  // 2.75 rounds up
                      FieldCase{"shown", "[[0, 0], [0.2, 1]]", "true"},
                      FieldCase{"tint", "[[0, [1, 0, 0]], [0.5, [0, 0, 1, 0]]]",
                                "[0.5, 0.0, 0.5, 0.5]"}));

// The locked-mode message panel: built the way the scene loader builds it (the field set before
// the object is placed and woken), then slid in and out by its flag.
TEST(FieldTrack, PanelSlidesInAndOutOnItsFlag) {
  Runtime rt;
  auto built = std::make_unique<GameObject>(rt, "modeInfoPanel");
  auto& panel = built->addComponent<AnimTestPanel>();
  auto& anim = built->addComponent<Animator>();
  json controller = json::parse(R"({
    "parameters": {"modinfBool": false},
    "states": [
      {"name": "Out",
       "tracks": [{"property": "AnimTestPanel.offsetMin", "keys": [[0, [-1280, 0]]]}]},
      {"name": "In", "tracks": [{"property": "AnimTestPanel.offsetMin", "keys": [[0, [0, 0]]]}]}],
    "transitions": [
      {"from": "Out", "to": "In", "conditions": {"modinfBool": true}, "duration": 0.25},
      {"from": "In", "to": "Out", "conditions": {"modinfBool": false}, "duration": 0.25}]})");
  testing::NoRefs refs;
  std::string error;
  // Writes the field through reflection while the object is not yet in the runtime, so the
  // animator has to take up the controller when it wakes.
  ASSERT_TRUE(anim.type().field("controller")->read(anim, controller, refs, error)) << error;
  // Ownership moves to the runtime, but the object stays at its heap address, so the panel and
  // anim references remain valid.
  rt.place(std::move(built));

  // With no defaultState the first state in the list, Out, is the one that starts.
  rt.frame(kTrackDt);
  EXPECT_EQ(panel.offsetMin, Vec2(-1280, 0));
  anim.SetBool("modinfBool", true);
  // Five frames are 0.125 s of the 0.25 s blend, which puts x halfway between -1280 and 0. Ten
  // more frames take it past the end, where the value must be exact.
  for (int i = 0; i < 5; ++i) rt.frame(kTrackDt);  // halfway in
  EXPECT_NEAR(panel.offsetMin.x, -640.0f, 0.5f);
  for (int i = 0; i < 10; ++i) rt.frame(kTrackDt);
  EXPECT_EQ(panel.offsetMin, Vec2(0, 0));
  anim.SetBool("modinfBool", false);
  // Fifteen frames, 0.375 s, outlast the 0.25 s blend out.
  for (int i = 0; i < 15; ++i) rt.frame(kTrackDt);
  EXPECT_EQ(panel.offsetMin, Vec2(-1280, 0));
}

struct EventCase {
  bool loop;
  int expectedCalls;  // in 2.5 s of a 1 s clip with an event at 0.25 s
};

void PrintTo(const EventCase& c, std::ostream* os) { *os << (c.loop ? "looping" : "one-shot"); }

class ClipEvents : public ::testing::TestWithParam<EventCase> {};

// A looping clip passes 0.25 s at 0.25, 1.25 and 2.25 s, which makes three calls. A one-shot
// passes it once, and holding at its end must not fire it again.
TEST_P(ClipEvents, FireOncePerPassOfTheirTime) {
  Runtime rt;
  GameObject& o = rt.createObject("Paddle");
  auto& panel = o.addComponent<AnimTestPanel>();
  auto& anim = o.addComponent<Animator>();
  // The state has no tracks, so its length is given outright and the event alone is tested.
  json state = {{"name", "Stroke"},
                {"loop", GetParam().loop},
                {"length", 1.0},
                {"events", {{{"time", 0.25}, {"op", "dipped"}}}}};
  ASSERT_TRUE(anim.setController(controllerFrom({{"states", {state}}})));
  // One hundred frames of 0.025 s make the 2.5 s that the expected counts assume.
  for (int i = 0; i < 100; ++i) rt.frame(kTrackDt);
  EXPECT_EQ(panel.dips, GetParam().expectedCalls);
}

INSTANTIATE_TEST_SUITE_P(LoopAndOneShot, ClipEvents,
                         ::testing::Values(EventCase{true, 3}, EventCase{false, 1}));

}  // namespace
}  // namespace rp
