#pragma once
// Records every level attempt of a runtime: from the level's load, each frame's time, focus
// change and the input events that reached the game, until the level is won or failed, play
// stops, or another scene loads; beside them the boat's path for a later ghost. A finished
// attempt goes to the sink.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/replay/attempt_watch.h"
#include "app/replay/run_file.h"
#include "engine/core/service.h"

namespace rp {

class Runtime;

// A hash of what a level loads from the content folder: its scene, the templates, the build
// list and the build settings. Another hash means other content.
uint64_t contentHash(const std::string& contentDir, const std::string& level);

// The store values a level can read at its start: every key of the game's own.
std::vector<StoredValue> storeSetUp(Runtime& rt);

class RunRecorder : public Service {
 public:
  using Sink = std::function<void(const RunFile&)>;
  // Adds the recorder after the input, so that it sees each frame's events once they are applied.
  static RunRecorder& install(Runtime& rt, std::string contentDir, Sink sink);
  RunRecorder(Runtime& rt, std::string contentDir, Sink sink);

  void beginFrame() override;
  void endFrame() override;
  void sceneUnloading() override;
  void sceneLoaded() override;
  // Ends an attempt still under way, as when play stops before an outcome.
  void finish();
  bool recording() const { return run_.has_value(); }

 private:
  void end(RunOutcome outcome);
  void sampleGhost();

  Runtime& rt_;
  const std::string content_;
  Sink sink_;
  // What the next scene starts from, noted just before it replaces the running one.
  uint32_t seed_ = 0;
  uint64_t draws_ = 0;
  std::vector<StoredValue> store_;
  Time::Carried time_;
  std::optional<RunFile> run_;
  // The ghost's path so far: when it set off, and the boat's place at the last frame.
  std::optional<double> ghostSetOff_;
  GhostSample lastPlace_;
  double lastPlaceAt_ = 0;
  std::unique_ptr<AttemptWatch> watch_;
  bool focused_ = true;
};

// Where the desktop keeps runs: $XDG_DATA_HOME/riverpaddle/runs.
std::string defaultRunsDir();
// Keeps LEVEL.last.run, and LEVEL.run when the attempt is the level's best completed one (won,
// faster than the kept one). Problems go to `report`.
void keepRun(const std::string& runsDir, const RunFile& run,
             const std::function<void(const std::string&)>& report);

}  // namespace rp
