// `riverpaddle replay FILE`: plays a recorded run headless and prints how it ended, beside what
// the recording says. Exit 0 when the two agree, 1 when they do not, 2 when the file cannot be
// played here (unreadable, damaged, another version, other content).
#include <cstdio>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/commands.h"
#include "app/replay/replay_run.h"
#include "app/scenario_hooks.h"
#include "app/scenario_screenshot.h"

namespace rp {
namespace {

// Returns the exit status as well as printing, so a caller can refuse in one return statement. It
// serves the checks made before the replay starts; later failures return 1.
int refuse(const std::string& message) {
  std::cerr << "riverpaddle replay: " << message << "\n";
  return 2;
}

nlohmann::json toJson(const RunOutcome& o) {
  return {{"result", o.result}, {"time", o.time},   {"score", o.score},
          {"place", o.place},   {"hits", o.hits},
          {"position", {o.position.x, o.position.y, o.position.z}}};
}

// Nine significant digits give a float back to the bit.
std::string line(const char* label, const RunOutcome& o) {
  // snprintf cuts the text at 255 characters, so a very long result shortens the line instead of
  // overrunning the buffer.
  char text[256];
  std::snprintf(text, sizeof text,
                "%-9s %-8s time %.3f s  score %d  place %d  hits %d  at (%.9g, %.9g, %.9g)", label,
                o.result.c_str(), o.time, o.score, o.place, o.hits, o.position.x, o.position.y,
                o.position.z);
  return text;
}

}  // namespace

// The checks come in order of cost: arguments, the file, the content, then the window. Nothing is
// played until all have passed.
int replayCommand(const CommandLine& cl) {
  if (cl.positional.size() != 1) return refuse("give exactly one run file (riverpaddle replay --help)");
  const std::string& file = cl.positional[0];
  const std::string content =
      cl.flags.count("--content") ? cl.flags.at("--content") : defaultContentDir();
  RunFile run;
  std::string error;
  if (!loadRun(file, run, error)) return refuse(error);
  // An empty answer means the run can be replayed. Asking first keeps a mismatch of content apart
  // from a true difference: the one exits 2, the other 1.
  if (std::string why = whyNotReplayable(run, content); !why.empty())
    return refuse("the run " + file + " cannot be replayed exactly: " + why);

  ScenarioHooks hooks = scenarioHooks();
  // Declared outside the block below because the wrapped hooks hold a pointer to this object, so
  // it has to live until replayRun has returned.
  std::unique_ptr<ScenarioScreenshot> shot;
  if (cl.flags.count("--screenshot")) {
    shot = ScenarioScreenshot::open(cl.flags.at("--screenshot"), WindowOptions{}, error);
    if (!shot) {
      std::cerr << "riverpaddle replay: no window for the screenshot: " << error << "\n";
      return 1;
    }
    hooks = shot->wrap(hooks);
  }
  RunOutcome replayed;
  // The file was accepted by now, so a replay that breaks off counts as a failed run, not as a
  // refused file.
  if (!replayRun(run, content, hooks, replayed, error)) {
    std::cerr << "riverpaddle replay: " << file << ": " << error << "\n";
    return 1;
  }
  // Compares the outcomes themselves and not the printed text, which rounds the time to three
  // decimals: 61.5001 and 61.5004 would both show as 61.500.
  const bool same = replayed == run.outcome;
  // The choice of output changes only the text; the verdict and the exit status are the same in
  // both forms.
  if (cl.flags.count("--json")) {
    std::cout << nlohmann::json{{"run", file},
                                {"level", run.level},
                                {"frames", run.frames.size()},
                                {"recorded", toJson(run.outcome)},
                                {"replayed", toJson(replayed)},
                                {"same", same}}
                     .dump()
              << "\n";
  } else {
    std::cout << run.level << ", " << run.frames.size() << " frames\n"
              << line("recorded", run.outcome) << "\n"
              << line("replayed", replayed) << "\n"
              << (same ? "the replay reproduces the recorded outcome exactly\n"
                       : "the replay DIFFERS from the recorded outcome\n");
  }
  return same ? 0 : 1;
}

}  // namespace rp
