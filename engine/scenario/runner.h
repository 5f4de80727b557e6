#pragma once
// Runs a headless scenario against a runtime and prints one JSON line per probe and per failed
// expectation. Exit codes: 0 every expectation held, 1 one failed, 2 the scenario is malformed.
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scenario/scenario.h"

namespace rp {

class Component;
class GameObject;
class Runtime;

// What the runner needs from the input, UI and advert layers; each is optional.
struct ScenarioHooks {
  std::function<bool(Runtime&, const std::string& key, bool down, std::string& error)> key;
  // `pointer` is the finger number a step gives, or -1 to take any free finger.
  std::function<bool(Runtime&, GameObject& widget, ScenarioStep::Kind action, int pointer,
                     std::string& error)>
      pointer;
  // A drag of a widget, in three parts: down at its centre, moves to its centre plus (dx, dy)
  // screen pixels, and the lift there. `pointer` is a finger, -1 the mouse, or kPlatformPointer
  // for the platform's own (a finger on phones, the mouse elsewhere), which the down part
  // replaces with the one it took.
  enum class DragPart { Down, Move, Up };
  static constexpr int kPlatformPointer = -2;
  std::function<bool(Runtime&, GameObject& widget, DragPart part, int& pointer, float dx, float dy,
                     std::string& error)>
      drag;
  std::function<bool(Runtime&, const std::string& action, std::string& error)> advert;
  // Creates the services a scenario may probe before anything has used them; gets the
  // content folder the scenario plays from.
  std::function<bool(Runtime&, const std::string& contentDir, std::string& error)> installServices;
  // Runs after every frame the scenario plays (a window draws it there).
  std::function<void(Runtime&, float dt)> afterFrame;
  // Runs once the steps are done, while the runtime is still alive; gets the exit status and
  // may change it (a screenshot that cannot be written fails the run).
  std::function<int(Runtime&, int status)> finished;
  // Steps of the app's own, beside the engine's.
  std::vector<StepExtension> steps;
};

struct ScenarioOptions {
  std::string contentDir;  // the game's content unless the scenario names its own
  std::string storePath;   // empty: a fresh store in memory
  bool echoLog = false;    // print the runtime's log lines to stderr as they come
};

int runScenarioFile(const std::string& file, const ScenarioOptions& options, std::ostream& out,
                    std::ostream& err, const ScenarioHooks& hooks);

class ScenarioRunner {
 public:
  ScenarioRunner(Runtime& rt, std::ostream& out, std::ostream& err, const ScenarioHooks& hooks)
      : rt_(&rt), out_(out), err_(err), hooks_(hooks) {}
  // Ends the running app (killed or closed) and starts a fresh runtime on the same save.
  using Restart = std::function<Runtime*(bool kill, std::string& error)>;
  void onRestart(Restart restart) { restart_ = std::move(restart); }
  // Presets the store and loads the start scene, then runs every step.
  int run(const Scenario& s);

 private:
  int step(const ScenarioStep& s);
  // Applies the device profile and the seed and loads the start scene (the boot scene if none).
  int boot(const Scenario& s, const std::optional<std::string>& startScene);
  int restart(const Scenario& scenario, const ScenarioStep& s);
  int fail(const ScenarioStep& s, const std::string& message);  // malformed: 2
  void frames(int64_t n);
  int probe(const ScenarioStep& s);
  int expect(const ScenarioStep& s);
  int until(const ScenarioStep& s);
  // Whether a probe's value meets a plain value or an object of tests; false on a bad probe.
  bool meets(const nlohmann::json& expected, const nlohmann::json& actual, double tolerance,
             bool& holds, std::string& error);
  int call(const ScenarioStep& s);
  int schedule(const ScenarioStep& s);  // "invoke" and "cancel"
  // The component and operation a "call", "invoke" or "cancel" step names.
  bool operationTarget(const ScenarioStep& s, const char* key, Component*& target, std::string& op,
                       std::string& error);
  int set(const ScenarioStep& s);
  int place(const ScenarioStep& s);
  int pointer(const ScenarioStep& s);
  int drag(const ScenarioStep& s);
  int device(const ScenarioStep& s);

  Runtime* rt_;
  Restart restart_;
  std::ostream& out_;
  std::ostream& err_;
  const ScenarioHooks& hooks_;
  float dt_ = 1.0f / 60;
};

// Whether an actual value matches an expected one: numbers within `tolerance`, lists element
// by element, objects key by key, everything else exactly.
bool valuesMatch(const nlohmann::json& expected, const nlohmann::json& actual, double tolerance);

}  // namespace rp
