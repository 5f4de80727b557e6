#pragma once
// A headless scenario: a start scene, store presets, a device profile, a frame time and a list
// of steps (see the README for the grammar). Parsing checks every step before anything runs.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/device_profile.h"

namespace rp {

struct ScenarioStep {
  enum class Kind {
    Frames, Seconds, Until, Call, Key, Press, Release, Click, Set, Place, Load, Focus, Probe,
    Expect, Advert
  };
  Kind kind;
  nlohmann::json body;  // the step as written, checked
  int number = 0;       // 1-based, for messages
};

struct Scenario {
  std::string file;
  std::string contentDir;  // empty: the game's own content
  std::optional<std::string> scene;
  float dt = 1.0f / 60;
  uint32_t seed = 12345;
  nlohmann::json store = nlohmann::json::object();
  DeviceProfile device;
  bool hasDevice = false;
  std::vector<ScenarioStep> steps;
};

// Reads and checks a scenario file; false with `error` naming the file, the step number and
// what is wrong.
bool parseScenario(const std::string& file, Scenario& out, std::string& error);
bool parseScenarioText(const std::string& text, const std::string& file, Scenario& out,
                       std::string& error);

}  // namespace rp
