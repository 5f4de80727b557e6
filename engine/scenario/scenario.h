#pragma once
// A headless scenario: a start scene, store presets, a device profile, a frame time and a list
// of steps (see the README for the grammar). Parsing checks every step before anything runs.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/device_profile.h"

namespace rp {

class Runtime;

// A step the engine does not know, brought by the app that runs the scenario: the key that names
// it, the further keys it may carry, a check of its values before anything runs, and what it
// does. `run` returns what a step returns: 0 go on, 1 a failed expectation, 2 malformed.
struct StepExtension {
  std::string key;
  std::set<std::string> optional;
  std::function<bool(const nlohmann::json& step, std::string& error)> check;
  std::function<int(Runtime& rt, const nlohmann::json& step, float dt, std::ostream& out,
                    std::ostream& err)>
      run;
};

struct ScenarioStep {
  enum class Kind {
    Frames, Seconds, Until, Call, Key, Press, Release, Click, Set, Place, Load, Focus, Probe,
    Expect, Advert, Invoke, Cancel, Restart, Device, Drag, Extension
  };
  Kind kind;
  nlohmann::json body;  // the step as written, checked
  int number = 0;       // 1-based, for messages
  const StepExtension* extension = nullptr;  // for Kind::Extension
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

// Reads the keys of a "device" object into `out`, leaving the keys it does not give as they
// were; false with `error` naming the key at fault.
bool parseDeviceProfile(const nlohmann::json& device, DeviceProfile& out, std::string& error);

// Reads and checks a scenario file; false with `error` naming the file, the step number and
// what is wrong. Steps named by one of `extensions` are accepted too; the list must outlive
// the scenario, whose steps point into it.
bool parseScenario(const std::string& file, Scenario& out, std::string& error,
                   const std::vector<StepExtension>& extensions = {});
bool parseScenarioText(const std::string& text, const std::string& file, Scenario& out,
                       std::string& error, const std::vector<StepExtension>& extensions = {});

}  // namespace rp
