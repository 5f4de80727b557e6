// The headless scenario runner driving a fixture scene, and its answers to bad scenarios.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/runtime.h"
#include "engine/platform/adverts.h"
#include "engine/platform/build_settings.h"
#include "engine/scenario/probe.h"
#include "engine/scenario/runner.h"
#include "tests/support/recorder.h"

namespace rp {
namespace {
namespace fs = std::filesystem;

// What one scenario run gave back. The status is 0 when each step passed, 1 when an expectation
// failed or an "until" ran out of time, and 2 when the scenario itself was refused or named
// something that does not exist. The tests read `out` as JSON, one object per line, written by
// probes and failed expectations, and `err` as plain messages for people. A passing expectation
// prints nothing, which is why some tests can parse the whole of `out` as a single object.
struct RunResult {
  int status;
  std::string out, err;
};

// The services whose own inputs a scenario sets: the build settings and the advert stand-in.
const ScenarioHooks& serviceHooks() {
  // Built once, on the first call, and then handed out by reference to each test that asks. The
  // lambda inside captures nothing and works only on the Runtime passed to it, so sharing one set
  // of hooks carries no state from one run to the next.
  static const ScenarioHooks hooks = [] {
    ScenarioHooks h;
    h.installServices = [](Runtime& rt, const std::string&, std::string&) {
      // This value has to be in place before the first step, since the test of settings expects to
      // read "Riverpaddle" before it sets anything.
      BuildSettings::of(rt).set({{"shareTitle", "Riverpaddle"}});
      // The result is not needed here. The tests that use these hooks go on to read "advert" and
      // set "advert.reward".
      Adverts::of(rt);
      return true;
    };
    return h;
  }();
  return hooks;
}

// Runs a scenario given as text by way of a real file, because the runner takes a path. The
// process id in the name keeps test programs running side by side from overwriting each other's
// file. Within one process the name is the same for each call, so calls must follow one another
// and not overlap. Without hooks the run gets a default ScenarioHooks, which is what most tests
// here want.
RunResult runText(const std::string& text, const ScenarioHooks& hooks = ScenarioHooks{}) {
  fs::path file = fs::temp_directory_path() / ("rp_scenario_" + std::to_string(::getpid()) + ".json");
  // The stream is a temporary that ends with this statement, so the text is flushed and the file
  // closed before the runner opens it. A named stream would still be open at that point and the
  // runner could read a file cut short.
  std::ofstream(file) << text;
  ScenarioOptions options;
  // Two string literals joined by the compiler, so RP_TEST_FIXTURES must be defined as a quoted
  // literal and not as a std::string or a bare path.
  options.contentDir = RP_TEST_FIXTURES "/content";
  std::ostringstream out, err;
  // Both streams are captured in memory, so a test can look at the output and also print it when a
  // check fails.
  int status = runScenarioFile(file.string(), options, out, err, hooks);
  fs::remove(file);
  return {status, out.str(), err.str()};
}

TEST(Scenario, DrivesAFixtureSceneThroughCallsFramesProbesAndExpectations) {
  // The clock figures depend on the order of the steps: one second at 0.1 a frame brings the clock
  // to 1.0, then the scale is set to 0, so the three frames that follow leave it at 1.0. The "ref"
  // argument passes an object rather than a text, and hiding it is what makes the later probe of
  // /HudCanvas.active read false. The expectations also walk through references, list elements and
  // fields of the object reached.
  RunResult r = runText(R"({
    "scene": "fixture_level", "dt": 0.1,
    "store": {"selectcar": 2, "HasPlaystore": "True"},
    "steps": [
      {"call": "Recorder.Add", "arg": 3, "on": "/GameController"},
      {"call": "Recorder.Hide", "arg": {"ref": "/HudCanvas"}, "on": "/GameController"},
      {"seconds": 1.0},
      {"probe": ["store.selectcar", "store.HasPlaystore", "/HudCanvas.active"], "label": "after"},
      {"set": {"/Crate:Recorder.speed": 4, "time.scale": 0, "store.gearslider": 4}},
      {"frames": 3},
      {"expect": {"/GameController:Recorder.counter": 3, "/Crate:Recorder.speed": 4,
                  "time.scale": 0, "time.clock": 1.0, "store.gearslider": 4,
                  "/GameController:Recorder.partner.counter": 7,
                  "/GameController:Recorder.target.activeSelf": false,
                  "/GameController:Recorder.targets[1].layer": 5,
                  "/GameController:Recorder.numbers[2]": 2,
                  "scene.name": "fixture_level", "scene.index": 1}},
      {"place": "tag:crate", "position": [1, 2, 3]},
      {"expect": {"tag:crate.position": [1, 2, 3]}}
    ]})");
  // Stops the test here with the runner's own messages, as the lines below would otherwise parse
  // the output of a run that went wrong.
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  std::istringstream lines(r.out);
  std::vector<nlohmann::json> probes;
  // A probe step prints one line for each name in its list, in the order of the list, so three
  // names give three objects.
  for (std::string line; std::getline(lines, line);) probes.push_back(nlohmann::json::parse(line));
  // An assertion rather than an expectation, because the checks below index into the list.
  ASSERT_EQ(probes.size(), 3u);
  EXPECT_EQ(probes[0]["value"], 2);
  EXPECT_EQ(probes[1]["value"], "True");
  EXPECT_EQ(probes[2]["value"], false);
  EXPECT_EQ(probes[2]["label"], "after");
  // Steps count from one: two calls, the wait, then the probe as the fourth.
  EXPECT_EQ(probes[2]["step"], 4);
}

// The crate's counter is 7 in the fixture, so expecting 8 is a well-formed question with a wrong
// answer. That must give 1, keeping it apart from the 2 of a scenario that cannot be run.
TEST(Scenario, AFailedExpectationExitsOneWithBothValues) {
  RunResult r = runText(R"({"scene": "fixture_level", "steps": [
      {"expect": {"/Crate:Recorder.counter": 8}}]})");
  EXPECT_EQ(r.status, 1);
  // Parsing the whole output also checks that exactly one object was printed, since anything after
  // it would make the parse throw.
  auto line = nlohmann::json::parse(r.out);
  EXPECT_EQ(line["expected"], 8);
  EXPECT_EQ(line["actual"], 7);
}

// Nothing in the scenario changes the time scale to 2, so the wait can only end by its limit.
// Running out of time counts as a failed expectation, status 1, and the reason goes to `err`.
TEST(Scenario, UntilGivesUpAfterItsTime) {
  RunResult r = runText(R"({"scene": "fixture_level", "steps": [
      {"until": {"time.scale": 2}, "within": 0.5}]})");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("not reached within"), std::string::npos);
}

TEST(Scenario, TimeScalePastAnySpeedIsHeldAndTheFrameEnds) {
  RunResult r = runText(R"({"scene": "fixture_level", "steps": [
      {"set": {"time.scale": 1e300}}, {"frames": 1}, {"probe": ["time.scale", "time.clock"]}]})");
  ASSERT_EQ(r.status, 0) << r.err;
  // The requested 1e300 is held at 100 instead of being refused. The search is on the printed
  // text, so it depends on the number being written as 100.0. The scale is printed first and the
  // clock last, so the clock is read below from the last opening brace in the output.
  EXPECT_NE(r.out.find("\"value\":100.0"), std::string::npos) << r.out;
  // A frame moves the game on by a third of a second at most, however fast time runs.
  const auto clock = nlohmann::json::parse(r.out.substr(r.out.rfind('{')))["value"].get<double>();
  // The lower bound shows that the frame did move the clock. The small margin on the upper bound
  // allows for rounding of a third.
  EXPECT_GT(clock, 0.1);
  EXPECT_LE(clock, 1.0 / 3 + 1e-6);
}

// At 0.0001 seconds a frame, the smallest "dt" accepted, a limit of 10000 seconds allows for a
// hundred million frames. The condition is true at once, so the run must end early instead of
// stepping through them. The limit itself must also be accepted; a hundred times more is refused
// in the error cases below.
TEST(Scenario, UntilAtTheShortestFrameTimeSeesAConditionThatHeldFromTheStart) {
  RunResult r = runText(R"({"scene": "fixture_level", "dt": 0.0001, "steps": [
      {"until": {"scene.name": "fixture_level"}, "within": 10000}]})");
  EXPECT_EQ(r.status, 0) << r.err << r.out;
}

// A value nested `levels` lists deep under a step's "meta".
// An expectation on one fixture probe, and whether it holds (0) or fails (1).
struct ValueTestCase {
  // Becomes the last part of the test's name, so it must be unique in the list and hold only
  // letters, digits and underscores.
  const char* name;
  const char* probe;
  // JSON source, pasted as it stands after the colon. A text value would need its own quotes
  // inside this string.
  const char* expected;
  int status;
};
class ScenarioValueTests : public ::testing::TestWithParam<ValueTestCase> {};

// Runs each case twice, once as "expect" and once as "until", because both must judge a value
// alike. A case that should fail makes "until" wait out its 0.05 seconds and then end with the
// same status 1.
TEST_P(ScenarioValueTests, ExpectAndUntilBothApplyTheTest) {
  const ValueTestCase& c = GetParam();
  // For the case Less this gives {"/Crate:Recorder.counter": {"<": 8}}, which then goes unchanged
  // into both scenarios.
  std::string expectation = std::string("{\"") + c.probe + "\": " + c.expected + "}";
  RunResult expect = runText(R"({"scene": "fixture_level", "steps": [{"expect": )" + expectation + "}]}");
  EXPECT_EQ(expect.status, c.status) << expect.err << expect.out;
  RunResult until = runText(R"({"scene": "fixture_level", "steps": [{"until": )" + expectation +
                            R"(, "within": 0.05}]})");
  EXPECT_EQ(until.status, c.status) << until.err << until.out;
}

// Cases come in pairs around a boundary: 7 is not below 7 but is at most 7, and 2.5 lies within
// [1, 2.5]. A probe that starts with plain "Recorder" reads the controller's, not the crate's.
// Comparing a text value with a number fails with 1, since the test is well formed and only the
// value does not suit it; a malformed test gives 2 and belongs with the error cases. In
// ObjectValueIsNoTest, 2.5 is below 3, yet the extra key turns the object into a plain value that
// a number cannot equal.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScenarioValueTests,
    ::testing::Values(
        // The crate's recorder counts 7; the controller's speed is 2.5 and its numbers [3, 1, 2].
        ValueTestCase{"Less", "/Crate:Recorder.counter", R"({"<": 8})", 0},
        ValueTestCase{"LessIsStrict", "/Crate:Recorder.counter", R"({"<": 7})", 1},
        ValueTestCase{"AtMost", "/Crate:Recorder.counter", R"({"<=": 7})", 0},
        ValueTestCase{"More", "/Crate:Recorder.counter", R"({">": 7})", 1},
        ValueTestCase{"AtLeast", "/Crate:Recorder.counter", R"({">=": 7})", 0},
        ValueTestCase{"AllTestsMustHold", "/Crate:Recorder.counter", R"({">": 1, "<": 5})", 1},
        ValueTestCase{"Between", "Recorder.speed", R"({"between": [2, 3]})", 0},
        ValueTestCase{"BetweenIncludesEnds", "Recorder.speed", R"({"between": [1, 2.5]})", 0},
        ValueTestCase{"OutsideBetween", "Recorder.speed", R"({"between": [3, 4]})", 1},
        ValueTestCase{"ComparingAText", "scene.name", R"({">": 1})", 1},
        ValueTestCase{"ContainsElement", "Recorder.numbers", R"({"contains": 1})", 0},
        ValueTestCase{"MissingElement", "Recorder.numbers", R"({"contains": 5})", 1},
        ValueTestCase{"ContainsText", "scene.name", R"({"contains": "_lev"})", 0},
        ValueTestCase{"MissingText", "scene.name", R"({"contains": "river"})", 1},
        ValueTestCase{"LengthOfList", "Recorder.numbers", R"({"length": 3})", 0},
        ValueTestCase{"LengthOfText", "scene.name", R"({"length": 4})", 1},
        ValueTestCase{"SameAsAnotherProbe", "/Crate:Recorder.counter", R"({"same": "/GameController:Recorder.partner.counter"})", 0},
        ValueTestCase{"NotTheSame", "Recorder.speed", R"({"same": "/Crate:Recorder.counter"})", 1},
        ValueTestCase{"NotATest", "/Crate:Recorder.counter", R"({"not": {"<": 5}})", 0},
        ValueTestCase{"NotAValue", "/Crate:Recorder.counter", R"({"not": 7})", 1},
        ValueTestCase{"NotNot", "Recorder.numbers", R"({"not": {"not": {"contains": 3}}})", 0},
        // An object with other keys is a plain value, compared whole.
        ValueTestCase{"ObjectValueIsNoTest", "Recorder.speed", R"({"<": 3, "note": 1})", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// When the expectation is a test and not a value, the printed "expected" is the whole test object,
// so the reader sees which comparison failed and not just the 9.
TEST(Scenario, AFailedTestPrintsTheTestAndTheActualValue) {
  RunResult r = runText(R"({"scene": "fixture_level", "steps": [
      {"expect": {"Recorder.numbers": {"contains": 9}}}]})");
  EXPECT_EQ(r.status, 1);
  auto line = nlohmann::json::parse(r.out);
  // Compared as parsed JSON, so spacing and key order in the printed line do not matter.
  EXPECT_EQ(line["expected"], nlohmann::json::parse(R"({"contains": 9})"));
  EXPECT_EQ(line["actual"], nlohmann::json::parse("[3, 1, 2]"));
}

// The later call is scheduled first, Bump at 0.5 and Add at 0.3, so the pending list shows its
// order comes from due times and not from the order of the steps. After 0.6 seconds both have run,
// the crate's counter has gone from 7 to 8 and the list is empty. The second Bump is cancelled
// before its 0.2 seconds pass, so half a second later the counter is still 8.
TEST(Scenario, InvokeSchedulesACallThePendingListShowsAndCancelTakesBack) {
  RunResult r = runText(R"({"scene": "fixture_level", "dt": 0.1, "steps": [
      {"invoke": "Recorder.Bump", "on": "/Crate", "after": 0.5},
      {"invoke": "Recorder.Add", "on": "/GameController", "after": 0.3},
      {"probe": ["scheduler.pending"]},
      {"seconds": 0.6},
      {"expect": {"/Crate:Recorder.counter": 8, "scheduler.pending": {"length": 0}}},
      {"invoke": "Recorder.Bump", "on": "/Crate", "after": 0.2},
      {"cancel": "Recorder.Bump", "on": "/Crate"},
      {"seconds": 0.5},
      {"expect": {"/Crate:Recorder.counter": 8}}]})");
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  // The only output is the single probe's line, whose value is the list of waiting calls.
  auto pending = nlohmann::json::parse(r.out)["value"];
  ASSERT_EQ(pending.size(), 2u);
  // Listed in the order they will run.
  EXPECT_EQ(pending[0]["name"], "Add");
  EXPECT_EQ(pending[0]["on"], "/GameController");
  // A due time is a point on the game clock, which stood at 0 when the call was scheduled. The
  // margin allows for rounding.
  EXPECT_NEAR(pending[0]["due"].get<double>(), 0.3, 1e-6);
  EXPECT_EQ(pending[1]["name"], "Bump");
  EXPECT_EQ(pending[1]["type"], "Recorder");
}

// Shows what survives each kind of restart. The frame after the first "set" saves kept = 2. The
// values 3 and 4 are set with no frame after them, so "kill" loses them: kept reads 2 again and
// lost reads 0, as a key that was never stored. A restart with true is an orderly close, so 5
// survives even though no frame ran after it was set. The crate's counter is scene state and not
// store, so after loading it is back to 7 and not 9.
TEST(Scenario, ARestartStartsAFreshRunAtTheBootSceneOnTheSameStore) {
  RunResult r = runText(R"({"scene": "fixture_level", "dt": 0.1, "store": {"kept": 1}, "steps": [
      {"set": {"store.kept": 2, "/Crate:Recorder.counter": 9}}, {"frames": 1},
      {"set": {"store.kept": 3, "store.lost": 4}},
      {"restart": "kill"},
      {"expect": {"store.kept": 2, "store.lost": 0, "scene.index": 0, "time.clock": 0}},
      {"load": "fixture_level"},
      {"expect": {"/Crate:Recorder.counter": 7}},
      {"set": {"store.kept": 5}},
      {"restart": true},
      {"expect": {"store.kept": 5}}]})");
  EXPECT_EQ(r.status, 0) << r.err << r.out;
}

// The call is due at 100 and the clock jumps straight to 150, past that moment. The next frame
// must still run it, once, taking the counter from 7 to 8 and the clock to 150.1. The new tag has
// to be found by the "tag:" lookup too, not just stored on the object.
TEST(Scenario, SetMovesTheClockSoADelayedCallFallsDueAndRetagsAnObject) {
  RunResult r = runText(R"({"scene": "fixture_level", "dt": 0.1, "steps": [
      {"invoke": "Recorder.Bump", "on": "/Crate", "after": 100},
      {"set": {"time.clock": 150, "/Crate.tag": "cargo"}}, {"frames": 1},
      {"expect": {"/Crate:Recorder.counter": 8, "tag:cargo.name": "Crate", "time.clock": 150.1}}]})");
  EXPECT_EQ(r.status, 0) << r.err << r.out;
}

// Needs the service hooks, which supply the title that the first step reads. An object that is not
// a test is compared whole, so the first step also requires "started" to be the only key of
// "advert". Setting a name that did not exist, settings.added, creates it. The reward is only
// checked to be accepted; no step reads it back.
TEST(Scenario, SetReachesTheBuildSettingsAndTheAdvertRewardOfTheRun) {
  RunResult r = runText(R"({"scene": "fixture_level", "steps": [
      {"expect": {"advert": {"started": false}, "settings.shareTitle": "Riverpaddle"}},
      {"set": {"settings.shareTitle": "Paddle on", "settings.added": 3,
               "advert.reward": {"amount": 40, "type": "gold"}}},
      {"expect": {"settings.shareTitle": "Paddle on", "settings.added": 3}}]})",
                        serviceHooks());
  EXPECT_EQ(r.status, 0) << r.err << r.out;
}

// Builds a scenario whose one step has a "meta" value of nested empty lists: deepStep(2) gives
// "meta": [[]]. The brackets balance, so the text is valid JSON at any depth and can only be
// refused for how deep it goes.
std::string deepStep(int levels) {
  return R"({"steps": [{"frames": 1, "meta": )" + std::string(size_t(levels), '[') +
         std::string(size_t(levels), ']') + "}]}";
}

struct Malformed {
  const char* name;
  // Holds its own string, since deepStep builds one case's text at run time while the others are
  // literals.
  std::string text;
  // A fragment looked for anywhere in `err`, so a case fixes the part that matters, often the step
  // number and the key, and leaves the rest of the wording free.
  const char* message;
  bool services = false;  // run with the build settings and the advert stand-in
};
class ScenarioErrors : public ::testing::TestWithParam<Malformed> {};

// Status 2 alone would not show that the right mistake was found, so the message is checked as
// well.
TEST_P(ScenarioErrors, ExitTwoNamingTheStep) {
  // The choice yields a temporary, copied from the shared hooks when services are wanted, and it
  // lives until runText returns.
  RunResult r = runText(GetParam().text, GetParam().services ? serviceHooks() : ScenarioHooks{});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

// Several cases put a valid {"frames": 1} first, so the message has to say step 2 and a fixed step
// number would be caught. Size limits are tried just past the edge or far beyond it: the seed
// 4294967296 is one more than 32 bits hold. Time limits also depend on the frame time: 100000
// seconds of dragging at 0.0001 a frame would be a thousand million frames and is refused. Cases
// ending in true touch build settings or adverts and so run with the service hooks. Names must be
// unique, as they become test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScenarioErrors,
    ::testing::Values(
        Malformed{"UnknownTopKey", R"({"scenes": "x"})", "unknown key \"scenes\""},
        Malformed{"UnknownStep", R"({"steps": [{"frames": 1}, {"jump": 1}]})", "step 2: unknown step \"jump\""},
        Malformed{"ExtraStepKey", R"({"steps": [{"frames": 1, "label": "x"}]})", "step 1: unknown key \"label\""},
        Malformed{"BadFrames", R"({"steps": [{"frames": -1}]})", "step 1: \"frames\""},
        Malformed{"UntilWithoutWithin", R"({"steps": [{"until": {"time.scale": 1}}]})", "\"within\""},
        Malformed{"BadDevice", R"({"device": {"platform": "windows"}})", "device.platform"},
        Malformed{"UnknownScene", R"({"scene": "nowhere"})", "\"nowhere\" did not load"},
        Malformed{"UnknownProbe", R"({"scene": "fixture_level", "steps": [{"probe": ["Nothing.here"]}]})", "unknown probe"},
        Malformed{"UnknownField", R"({"scene": "fixture_level", "steps": [{"probe": ["Recorder.nope"]}]})", "Recorder has no field \"nope\""},
        Malformed{"UnknownOperation", R"({"scene": "fixture_level", "steps": [{"call": "Recorder.Fly"}]})", "no operation \"Fly\""},
        Malformed{"WrongArgument", R"({"scene": "fixture_level", "steps": [{"call": "Recorder.Add", "arg": "lots"}]})", "did not accept"},
        Malformed{"RoutineIsNotAnOperation", R"({"scene": "fixture_level", "steps": [{"frames": 1}, {"call": "Recorder.Countdown"}]})", "step 2: Recorder has no operation"},
        Malformed{"NoUi", R"({"scene": "fixture_level", "steps": [{"click": "/HudCanvas"}]})", "not available"},
        Malformed{"NotJson", R"({"steps": [)", "not valid JSON"},
        // Numbers past what the runner can hold are refused, not wrapped round.
        Malformed{"FramesPastAnyRun", R"({"steps": [{"frames": 99999999999}]})", "step 1: \"frames\" takes a whole number of frames up to"},
        Malformed{"SecondsPastAnyRun", R"({"steps": [{"seconds": 1e300}]})", "step 1: \"seconds\" takes a number of seconds up to"},
        Malformed{"WithinPastAnyRun", R"({"steps": [{"until": {"time.scale": 1}, "within": 1e300}]})", "\"within\": seconds, up to"},
        Malformed{"SeedPast32Bits", R"({"seed": 4294967296})", "\"seed\" takes an integer from 0 to 4294967295"},
        Malformed{"StoreIntegerPast32Bits", R"({"store": {"TotalScore": 3000000000}})", "store.TotalScore must be a 32-bit integer or a text"},
        Malformed{"NegativePointer", R"({"steps": [{"press": "/HudCanvas", "pointer": -2}]})", "\"pointer\" takes a touch number"},
        Malformed{"ProbeIndexPastAnyNumber", R"({"scene": "fixture_level", "steps": [{"frames": 1}, {"probe": ["Recorder.numbers[99999999999999999999999]"]}]})", "step 2: index too large in \"numbers[99999999999999999999999]\""},
        Malformed{"SetIndexPastAnyNumber", R"({"scene": "fixture_level", "steps": [{"set": {"Recorder.numbers[99999999999999999999999]": 1}}]})", "step 1: index too large"},
        Malformed{"ExpectIndexPastAnyNumber", R"({"scene": "fixture_level", "steps": [{"expect": {"Recorder.numbers[99999999999999999999999]": 1}}]})", "step 1: index too large"},
        Malformed{"FrameTimeBelowAnyFrame", R"({"dt": 1e-50, "steps": [{"seconds": 1}]})", "\"dt\" takes seconds from 0.0001 to 1"},
        Malformed{"FrameTimeOfAMicrosecond", R"({"dt": 1e-6, "steps": [{"seconds": 10000}]})", "\"dt\" takes seconds from 0.0001 to 1"},
        Malformed{"SecondsOfTooManyFrames", R"({"dt": 0.0001, "steps": [{"frames": 1}, {"seconds": 1000000}]})", "step 2: \"seconds\" at a frame time of"},
        Malformed{"WithinOfTooManyFrames", R"({"dt": 0.0001, "steps": [{"until": {"scene.name": "x"}, "within": 1000000}]})", "step 1: \"within\" at a frame time of"},
        Malformed{"CompareWithAText", R"({"steps": [{"expect": {"time.clock": {"<": "soon"}}}]})", "step 1: time.clock: \"<\" takes a number"},
        Malformed{"BetweenBackwards", R"({"steps": [{"frames": 1}, {"expect": {"time.clock": {"between": [3, 1]}}}]})", "step 2: time.clock: \"between\" takes [LOW, HIGH]"},
        Malformed{"NegativeLength", R"({"steps": [{"until": {"log": {"length": -1}}, "within": 1}]})", "step 1: log: \"length\" takes a whole number"},
        Malformed{"BadTestUnderNot", R"({"steps": [{"expect": {"log": {"not": {"same": 3}}}}]})", "step 1: log: \"same\" takes a probe name"},
        Malformed{"SameAsAnUnknownProbe", R"({"scene": "fixture_level", "steps": [{"expect": {"time.clock": {"same": "Nothing.here"}}}]})", "step 1: unknown probe"},
        Malformed{"InvokeWithoutType", R"({"steps": [{"invoke": "moveplyrtrue", "after": 1}]})", "step 1: \"invoke\" takes \"Type.operation\""},
        Malformed{"InvokeAfterNegative", R"({"steps": [{"invoke": "Recorder.Bump", "after": -1}]})", "step 1: \"after\" takes seconds"},
        Malformed{"InvokeUnknownOperation", R"({"scene": "fixture_level", "steps": [{"frames": 1}, {"invoke": "Recorder.Fly"}]})", "step 2: Recorder has no operation \"Fly\""},
        Malformed{"CancelOnNoObject", R"({"scene": "fixture_level", "steps": [{"cancel": "Recorder.Bump", "on": "/Nowhere"}]})", "step 1: no object \"/Nowhere\""},
        Malformed{"RestartOfAnotherKind", R"({"steps": [{"frames": 1}, {"restart": "crash"}]})", "step 2: \"restart\" takes true (a close) or \"kill\""},
        Malformed{"StepNestedTooDeep", deepStep(100000), "line 1: nested more than 256 levels deep"},
        Malformed{"DeviceStepUnknownKey", R"({"steps": [{"frames": 1}, {"device": {"wifi": true}}]})", "step 2: unknown device key \"wifi\""},
        Malformed{"DeviceStepSwitchNotTrueOrFalse", R"({"steps": [{"device": {"bridgeFails": "yes"}}]})", "step 1: device.bridgeFails must be true or false"},
        Malformed{"DeviceStepNotAnObject", R"({"steps": [{"device": "offline"}]})", "step 1: \"device\" must be an object"},
        Malformed{"DeviceStepExtraKey", R"({"steps": [{"device": {}, "label": "x"}]})", "step 1: unknown key \"label\" in a \"device\" step"},
        Malformed{"DragWithoutBy", R"({"steps": [{"drag": "/HudCanvas", "seconds": 1}]})", "step 1: \"drag\" needs \"by\": [dx, dy]"},
        Malformed{"DragByNotAPair", R"({"steps": [{"drag": "/HudCanvas", "by": [1, 2, 3], "seconds": 1}]})", "step 1: \"drag\" needs \"by\": [dx, dy]"},
        Malformed{"DragPastAnyScreen", R"({"steps": [{"drag": "/HudCanvas", "by": [1e300, 0], "seconds": 1}]})", "step 1: \"drag\" needs \"by\": [dx, dy] in pixels, each within 1000000"},
        Malformed{"DragWithoutSeconds", R"({"steps": [{"drag": "/HudCanvas", "by": [1, 2]}]})", "step 1: \"drag\" needs \"seconds\""},
        Malformed{"DragSecondsNegative", R"({"steps": [{"drag": "/HudCanvas", "by": [1, 2], "seconds": -1}]})", "step 1: \"drag\" needs \"seconds\""},
        Malformed{"DragNotAPath", R"({"steps": [{"drag": "HudCanvas", "by": [1, 2], "seconds": 1}]})", "step 1: \"drag\" takes an object path"},
        Malformed{"DragPointerBelowTheMouse", R"({"steps": [{"drag": "/HudCanvas", "by": [1, 2], "seconds": 1, "pointer": -2}]})", "step 1: \"pointer\" takes a touch number, or -1"},
        Malformed{"DragOfTooManyFrames", R"({"dt": 0.0001, "steps": [{"drag": "/HudCanvas", "by": [1, 2], "seconds": 100000}]})", "step 1: \"seconds\" at a frame time of"},
        Malformed{"DragNoUi", R"({"scene": "fixture_level", "steps": [{"drag": "/HudCanvas", "by": [1, 2], "seconds": 1}]})", "step 1: the UI event system is not available"},
        Malformed{"SetClockBackBeforeTheStart", R"({"steps": [{"set": {"time.clock": -1}}]})", "step 1: time.clock takes seconds, 0 or more"},
        Malformed{"SetClockToAText", R"({"steps": [{"set": {"time.clock": "noon"}}]})", "step 1: time.clock takes seconds"},
        Malformed{"SetTagEmpty", R"({"scene": "fixture_level", "steps": [{"set": {"/Crate.tag": ""}}]})", "step 1: tag takes a tag name"},
        Malformed{"SetTagNumber", R"({"scene": "fixture_level", "steps": [{"set": {"/Crate.tag": 3}}]})", "step 1: tag takes a tag name"},
        Malformed{"SetSettingToAList", R"({"scene": "fixture_level", "steps": [{"set": {"settings.shareTitle": [1]}}]})", "step 1: settings.shareTitle takes a text or a number", true},
        Malformed{"SetSettingWithoutName", R"({"scene": "fixture_level", "steps": [{"set": {"settings.": 1}}]})", "step 1: settings.NAME needs a setting's name", true},
        Malformed{"SetRewardWithoutType", R"({"scene": "fixture_level", "steps": [{"set": {"advert.reward": {"amount": 5}}}]})", "step 1: advert.reward takes {\"amount\": NUMBER, \"type\": TEXT}", true},
        Malformed{"SetRewardAmountAsText", R"({"scene": "fixture_level", "steps": [{"set": {"advert.reward": {"amount": "5", "type": "coins"}}}]})", "step 1: advert.reward takes", true},
        Malformed{"ProbeForceOfNoBody", R"({"scene": "fixture_level", "steps": [{"probe": ["/Crate:Rigidbody.lastForce"]}]})", "step 1: /Crate has no Rigidbody"},
        Malformed{"ProbeMaterialOfNoCollider", R"({"scene": "fixture_level", "steps": [{"probe": ["/GameController:Collider.material"]}]})", "step 1: /GameController has no Collider"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rp
