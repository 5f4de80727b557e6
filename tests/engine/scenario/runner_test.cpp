// The headless scenario runner driving a fixture scene, and its answers to bad scenarios.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/runtime.h"
#include "engine/scenario/probe.h"
#include "engine/scenario/runner.h"
#include "tests/support/recorder.h"

namespace rp {
namespace {
namespace fs = std::filesystem;

struct RunResult {
  int status;
  std::string out, err;
};

RunResult runText(const std::string& text) {
  fs::path file = fs::temp_directory_path() / ("rp_scenario_" + std::to_string(::getpid()) + ".json");
  std::ofstream(file) << text;
  ScenarioOptions options;
  options.contentDir = RP_TEST_FIXTURES "/content";
  std::ostringstream out, err;
  int status = runScenarioFile(file.string(), options, out, err, ScenarioHooks{});
  fs::remove(file);
  return {status, out.str(), err.str()};
}

TEST(Scenario, DrivesAFixtureSceneThroughCallsFramesProbesAndExpectations) {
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
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  std::istringstream lines(r.out);
  std::vector<nlohmann::json> probes;
  for (std::string line; std::getline(lines, line);) probes.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(probes.size(), 3u);
  EXPECT_EQ(probes[0]["value"], 2);
  EXPECT_EQ(probes[1]["value"], "True");
  EXPECT_EQ(probes[2]["value"], false);
  EXPECT_EQ(probes[2]["label"], "after");
  EXPECT_EQ(probes[2]["step"], 4);
}

TEST(Scenario, AFailedExpectationExitsOneWithBothValues) {
  RunResult r = runText(R"({"scene": "fixture_level", "steps": [
      {"expect": {"/Crate:Recorder.counter": 8}}]})");
  EXPECT_EQ(r.status, 1);
  auto line = nlohmann::json::parse(r.out);
  EXPECT_EQ(line["expected"], 8);
  EXPECT_EQ(line["actual"], 7);
}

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
  EXPECT_NE(r.out.find("\"value\":100.0"), std::string::npos) << r.out;
  // A frame moves the game on by a third of a second at most, however fast time runs.
  const auto clock = nlohmann::json::parse(r.out.substr(r.out.rfind('{')))["value"].get<double>();
  EXPECT_GT(clock, 0.1);
  EXPECT_LE(clock, 1.0 / 3 + 1e-6);
}

TEST(Scenario, UntilAtTheShortestFrameTimeSeesAConditionThatHeldFromTheStart) {
  RunResult r = runText(R"({"scene": "fixture_level", "dt": 0.0001, "steps": [
      {"until": {"scene.name": "fixture_level"}, "within": 10000}]})");
  EXPECT_EQ(r.status, 0) << r.err << r.out;
}

// A value nested `levels` lists deep under a step's "meta".
std::string deepStep(int levels) {
  return R"({"steps": [{"frames": 1, "meta": )" + std::string(size_t(levels), '[') +
         std::string(size_t(levels), ']') + "}]}";
}

struct Malformed {
  const char* name;
  std::string text;
  const char* message;
};
class ScenarioErrors : public ::testing::TestWithParam<Malformed> {};

TEST_P(ScenarioErrors, ExitTwoNamingTheStep) {
  RunResult r = runText(GetParam().text);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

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
        Malformed{"StepNestedTooDeep", deepStep(100000), "line 1: nested more than 256 levels deep"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rp
