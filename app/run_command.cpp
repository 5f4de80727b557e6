/*
 * Plays one scenario file, in a window only when a screenshot is asked for. The command line
 * becomes options plus a set of hooks built in layers: the shared hooks, then the ghosts, then the
 * screenshot, with the commit at exit outermost. Bad arguments return 2 and a window that cannot
 * open returns 1; otherwise the runner's status is passed on.
 */
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/commands.h"
#include "app/replay/ghost_loader.h"
#include "app/scenario_hooks.h"
#include "app/scenario_screenshot.h"
#include "engine/core/runtime.h"
#include "engine/scenario/runner.h"

namespace rp {

std::string defaultStorePath() {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // An empty XDG_DATA_HOME counts as unset. The suffix joins only the fallback: HOME=/home/me
  // gives /home/me/.local/share, and with no HOME the path starts at the current folder.
  std::string base = data && *data ? data : std::string(home ? home : ".") + "/.local/share";
  return base + "/riverpaddle/settings.db";
}

namespace {

// The last commit waits for another copy of the game and retries. Values it still cannot save
// are lost: the store says so on stderr and the run fails.
ScenarioHooks withExitCommit(ScenarioHooks hooks) {
  // The old hook is moved into the capture before the member is overwritten, so the new one can
  // still call it.
  hooks.finished = [finished = std::move(hooks.finished)](Runtime& rt, int status) {
    if (finished) status = finished(rt, status);
    // The commit stands first in the test so that it runs even after a failed scenario. A failure
    // turns 0 into 1, while an earlier status such as 2 is kept.
    if (!rt.store().commitAtExit() && status == 0) status = 1;
    return status;
  };
  return hooks;
}

// --ghosts DIR: the levels race the ghosts of the best runs kept in DIR, as a player's would.
ScenarioHooks withGhosts(ScenarioHooks hooks, const std::string& runsDir) {
  hooks.installServices = [install = std::move(hooks.installServices), runsDir](
                              Runtime& rt, const std::string& content, std::string& error) {
    if (install && !install(rt, content, error)) return false;
    GhostLoader::install(rt, folderShelf(runsDir));
    return true;
  };
  return hooks;
}

}  // namespace

int runCommand(const CommandLine& cl) {
  if (cl.positional.size() != 1) {
    std::cerr << "riverpaddle run: give exactly one scenario file (riverpaddle run --help)\n";
    return 2;
  }
  ScenarioOptions options;
  options.contentDir = cl.flags.count("--content") ? cl.flags.at("--content") : defaultContentDir();
  if (cl.flags.count("--store")) options.storePath = cl.flags.at("--store");
  options.echoLog = cl.flags.count("--log") > 0;
  ScenarioHooks hooks = scenarioHooks();
  if (cl.flags.count("--ghosts")) {
    const std::string& runs = cl.flags.at("--ghosts");
    std::error_code ec;
    // The shelf treats a missing folder as one with no runs, so without this check a mistyped path
    // would quietly race no ghosts.
    if (!std::filesystem::is_directory(runs, ec)) {
      std::cerr << "riverpaddle run: --ghosts takes a folder of kept runs; \"" << runs
                << "\" is not one\n";
      return 2;
    }
    hooks = withGhosts(std::move(hooks), runs);
  }
  if (!cl.flags.count("--screenshot")) {
    if (cl.flags.count("--width") || cl.flags.count("--height")) {
      std::cerr << "riverpaddle run: --width and --height go with --screenshot\n";
      return 2;
    }
    return runScenarioFile(cl.positional[0], options, std::cout, std::cerr, withExitCommit(hooks));
  }
  WindowOptions window;
  // A flag that is absent leaves the size that WindowOptions starts with.
  for (auto [flag, size] : {std::pair{"--width", &window.width}, {"--height", &window.height}}) {
    if (cl.flags.count(flag) && !parseInt(cl.flags.at(flag), 1, *size)) {
      std::cerr << "riverpaddle run: " << flag << " takes a number of pixels, not \""
                << cl.flags.at(flag) << "\"\n";
      return 2;
    }
  }
  std::string error;
  auto shot = ScenarioScreenshot::open(cl.flags.at("--screenshot"), window, error);
  if (!shot) {
    std::cerr << "riverpaddle run: no window for the screenshot: " << error << "\n";
    return 1;
  }
  // The commit has to wrap the screenshot's hooks and not the other way round: wrap replaces the
  // finished hook without calling the one it was given. In this order the picture is saved first,
  // then the store is committed.
  return runScenarioFile(cl.positional[0], options, std::cout, std::cerr,
                         withExitCommit(shot->wrap(hooks)));
}

}  // namespace rp
