// Controllers as scene files write them: what is read, and what is refused with which message.
#include "engine/anim/anim_json.h"

#include <gtest/gtest.h>

#include "engine/core/reflect.h"
#include "tests/engine/anim/anim_test_support.h"

namespace rp {

// A component with a field no clip can drive.
class AnimJsonTestLabel : public Component {
  RP_COMPONENT(AnimJsonTestLabel)

 public:
  // Registered like the other field, but text has no values to blend between keys; the TextField
  // case expects a track on it to be refused.
  std::string text;
  float size = 0;
};

RP_REGISTER(AnimJsonTestLabel)

void AnimJsonTestLabel::reflect(Reflect<AnimJsonTestLabel>& r) {
  // These names are the part after the dot in a track's property, as in "AnimJsonTestLabel.size".
  r.field("text", &AnimJsonTestLabel::text).field("size", &AnimJsonTestLabel::size);
}

namespace {

using testing::controllerError;
using testing::controllerFrom;

// A valid controller that packs in the variants the reader must take: keys both as objects and as
// [time, value] pairs, out of order, a default state that is not the first, and a transition
// without "from". Each call parses afresh, so a test may alter its copy freely.
json sample() {
  return json::parse(R"({
    "parameters": {"modinfBool": false, "Idle": true},
    "defaultState": "Out",
    "states": [
      {"name": "In", "speed": 2, "tracks": [
        {"path": "Frame", "property": "AnimJsonTestLabel.size",
         "keys": [{"time": 0.5, "value": 3}, [0, 1]]}]},
      {"name": "Out", "loop": true, "length": 2,
       "events": [{"time": 0.5, "op": "shown", "arg": 4}]}],
    "transitions": [{"to": "In", "conditions": {"modinfBool": true}, "duration": 0.25}]})");
}

// The round trip compares one written form with the next, not with the sample, because writing may
// settle on one spelling: the sample's keys, for one, are read back sorted.
TEST(AnimJson, ReadsAWholeControllerAndWritesItBackTheSame) {
  AnimatorController c = controllerFrom(sample());
  ASSERT_EQ(c.states.size(), 2u);
  const AnimTrack& t = c.states[0].clip.tracks[0];
  EXPECT_EQ(t.kind, TrackProperty::Field);
  EXPECT_EQ(t.width, 1);
  EXPECT_EQ(t.keys.front().time, 0.0f);  // keys come sorted whatever the file order
  // "Out" is the second state in the list, so its index is 1.
  EXPECT_EQ(c.defaultStateIndex(), 1);
  EXPECT_TRUE(c.transitions[0].fromAny());
  EXPECT_TRUE(c.parameters[c.parameterIndex("Idle")].value);

  json written = FieldCodec<AnimatorController>::write(c);
  EXPECT_EQ(FieldCodec<AnimatorController>::write(controllerFrom(written)), written);
}

struct BadCase {
  const char* name;
  // A merge patch joins objects key by key but replaces arrays whole. A patch of "transitions"
  // keeps both sample states to refer to, while a patch of "states" drops "In" and "Out", leaving
  // the sample's default state and transition naming states that are gone. The expected message
  // must still turn up then.
  const char* patch;    // JSON merge patch applied to the sample
  const char* message;  // a part of the expected error
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class AnimJsonRefuses : public ::testing::TestWithParam<BadCase> {};

// Only a part of the message is looked for, so its wording around that part may change. A patch
// that is wrongly accepted fails too, unless the error text still holds the part.
TEST_P(AnimJsonRefuses, WithAMessageNamingThePart) {
  json j = sample();
  j.merge_patch(json::parse(GetParam().patch));
  EXPECT_NE(controllerError(j).find(GetParam().message), std::string::npos) << controllerError(j);
}

// An index in an expected message counts from 0: "states[1]" is the second "A", the one that
// repeats a name.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimJsonRefuses,
    ::testing::Values(
        BadCase{"MisspeltKey", R"({"states": [{"name": "A", "lop": true}]})",
                "unknown key \"lop\""},
        BadCase{"UnknownTarget",
                R"({"transitions": [{"to": "Inn", "conditions": {"Idle": true}}]})",
                "to \"Inn\" is not a state"},
        BadCase{"UnknownFlag", R"({"transitions": [{"to": "In", "conditions": {"modinf": true}}]})",
                "\"modinf\", which is not a parameter"},
        BadCase{"NeverWaits", R"({"transitions": [{"from": "Out", "to": "In"}]})",
                "needs a condition or an exitTime"},
        BadCase{
            "UnknownComponent",
            R"({"states": [{"name": "A", "tracks": [{"property": "Nope.x", "keys": [[0, 1]]}]}]})",
            "unknown component type \"Nope\""},
        BadCase{"TextField",
                R"({"states": [{"name": "A", "tracks": [
                     {"property": "AnimJsonTestLabel.text", "keys": [[0, 1]]}]}]})",
                "cannot be animated"},
        BadCase{"WrongWidth",
                R"({"states": [{"name": "A", "tracks": [
                     {"property": "position", "keys": [[0, [1, 2]]]}]}]})",
                "keys[0]: expected a list of 3 numbers"},
        BadCase{"BadProperty",
                R"({"states": [{"name": "A", "tracks": [{"property": "pos", "keys": [[0, 1]]}]}]})",
                "property \"pos\""},
        BadCase{"NoKeys",
                R"({"states": [{"name": "A", "tracks": [{"property": "scale", "keys": []}]}]})",
                "at least one key"},
        BadCase{"TwoStatesOneName", R"({"states": [{"name": "A"}, {"name": "A"}]})",
                "states[1] \"A\": a second state"},
        BadCase{"UnknownDefault", R"({"defaultState": "Gone"})", "defaultState \"Gone\""}),
    [](const auto& info) { return std::string(info.param.name); });

struct SampleCase {
  bool loop;
  float elapsed;
  float expected;  // of a 1 s clip keyed 0 → 10
};

void PrintTo(const SampleCase& c, std::ostream* os) {
  *os << (c.loop ? "looping" : "one-shot") << " at " << c.elapsed << " s";
}

class ClipTime : public ::testing::TestWithParam<SampleCase> {};

// Takes the two steps in turn: localTime turns elapsed time into a time within the clip, and
// sample reads the track there. No length is set, and the looping cases expect the last key's
// time, 1 s, as the period.
TEST_P(ClipTime, WrapsWhenLoopingAndHoldsTheEndOtherwise) {
  AnimClip clip;
  clip.loop = GetParam().loop;
  AnimTrack t;
  t.property = "position";
  t.keys = {{0, Vec4(0)}, {1, Vec4(10)}};
  clip.tracks.push_back(t);
  EXPECT_NEAR(t.sample(clip.localTime(GetParam().elapsed)).x, GetParam().expected, 1e-4);
}

// One-shot at 3.5 s holds the last key, 10. Looping at 2.25 s wraps to 0.25 s and gives 2.5.
// Looping at exactly 1 s is already the start of the next round, so it gives 0, not 10.
INSTANTIATE_TEST_SUITE_P(Cases, ClipTime,
                         ::testing::Values(SampleCase{false, 0.25f, 2.5f},
                                           SampleCase{false, 3.5f, 10.0f},
                                           SampleCase{true, 2.25f, 2.5f},
                                           SampleCase{true, 1.0f, 0.0f}));

}  // namespace
}  // namespace rp
