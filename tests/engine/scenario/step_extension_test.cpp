// Steps an app brings to the scenario runner: parsed with the engine's own, run in order, and
// their status ends the scenario like an expectation's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/runtime.h"
#include "engine/scenario/runner.h"

namespace rp {
namespace {
namespace fs = std::filesystem;

struct Ran {
  int status;
  std::string out, err;
};

// A scenario on the engine fixture with one extension, "wait": runs `frames` frames and returns
// the status the step asks for.
Ran runWith(const std::string& steps, std::vector<float>* dts = nullptr) {
  fs::path file =
      fs::temp_directory_path() / ("rp_extension_" + std::to_string(::getpid()) + ".json");
  std::ofstream(file) << R"({"scene": "fixture_level", "dt": 0.05, "steps": )" << steps << "}";
  ScenarioHooks hooks;
  StepExtension wait{"wait", {"status"}, nullptr, nullptr};
  wait.check = [](const nlohmann::json& s, std::string& e) {
    return s["wait"].is_number_integer() || (e = "\"wait\" takes frames", false);
  };
  wait.run = [dts](Runtime& rt, const nlohmann::json& s, float dt, std::ostream& out,
                   std::ostream&) {
    for (int i = 0; i < s["wait"].get<int>(); ++i) rt.frame(dt);
    if (dts) dts->push_back(dt);
    out << "waited\n";
    return s.value("status", 0);
  };
  hooks.steps.push_back(wait);
  ScenarioOptions options;
  options.contentDir = RP_TEST_FIXTURES "/content";
  std::ostringstream out, err;
  int status = runScenarioFile(file.string(), options, out, err, hooks);
  fs::remove(file);
  return {status, out.str(), err.str()};
}

TEST(ScenarioExtension, RunsWithTheScenariosFrameTimeBetweenTheEnginesSteps) {
  std::vector<float> dts;
  Ran r = runWith(R"([{"wait": 10}, {"expect": {"time.clock": 0.5}}, {"wait": 2}])", &dts);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dts, (std::vector<float>{0.05f, 0.05f}));
  EXPECT_EQ(r.out, "waited\nwaited\n");
}

TEST(ScenarioExtension, ItsStatusEndsTheScenarioNamingTheStep) {
  Ran failed = runWith(R"([{"wait": 1, "status": 1}, {"wait": 1}])");
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.out, "waited\n");  // the second step never ran
  EXPECT_NE(failed.err.find("step 1: \"wait\" failed"), std::string::npos) << failed.err;
}

TEST(ScenarioExtension, IsCheckedBeforeAnythingRuns) {
  struct Case {
    const char* steps;
    const char* said;
  } cases[] = {
      {R"([{"wait": 1}, {"wait": "long"}])", "step 2: \"wait\" takes frames"},
      {R"([{"wait": 1, "speed": 2}])", "step 1: unknown key \"speed\" in a \"wait\" step"},
      {R"([{"linger": 1}])", "step 1: unknown step \"linger\""},
  };
  for (const Case& c : cases) {
    Ran r = runWith(c.steps);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace rp
