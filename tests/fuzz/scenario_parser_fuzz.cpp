// A scenario file from the fuzzer: parsing accepts it or names what is wrong, and never crashes.
// What parses then runs on a small host scene, so that probe names, values to set and values to
// expect meet the running game; steps that would play for long or load a level are left out.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/scenario_hooks.h"
#include "engine/scenario/runner.h"
#include "engine/scenario/scenario.h"
#include "tests/fuzz/fuzz_content.h"

namespace {
using Kind = rp::ScenarioStep::Kind;

constexpr int64_t kMostFuzzFrames = 5;

bool quick(const rp::ScenarioStep& step) {
  switch (step.kind) {
    case Kind::Frames: return step.body["frames"].get<int64_t>() <= kMostFuzzFrames;
    case Kind::Seconds:
    case Kind::Drag: return step.body["seconds"].get<double>() <= kMostFuzzFrames / 60.0;
    case Kind::Until: return step.body["within"].get<double>() <= kMostFuzzFrames / 60.0;
    case Kind::Load:
    case Kind::Extension: return false;
    default: return true;
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rp::Scenario scenario;
  std::string error;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!rp::parseScenarioText(text, "fuzz.json", scenario, error)) {
    if (!error.empty()) return 0;
    std::fprintf(stderr, "a refused scenario gave no reason\n");
    std::abort();
  }
  scenario.scene = "fuzz_stage";
  scenario.dt = 1.0f / 60;
  std::erase_if(scenario.steps, [](const rp::ScenarioStep& step) { return !quick(step); });
  auto rt = rp::fuzz::runtime();
  std::ostringstream out, err;
  rp::ScenarioRunner(*rt, out, err, rp::scenarioHooks()).run(scenario);
  return 0;
}
