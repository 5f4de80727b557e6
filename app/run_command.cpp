#include <cstdlib>
#include <iostream>

#include "app/commands.h"
#include "app/scenario_hooks.h"
#include "app/scenario_screenshot.h"
#include "engine/scenario/runner.h"

namespace rp {

std::string defaultStorePath() {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::string base = data && *data ? data : std::string(home ? home : ".") + "/.local/share";
  return base + "/riverpaddle/settings.db";
}

int runCommand(const CommandLine& cl) {
  if (cl.positional.size() != 1) {
    std::cerr << "riverpaddle run: give exactly one scenario file (riverpaddle run --help)\n";
    return 2;
  }
  ScenarioOptions options;
  options.contentDir = cl.flags.count("--content") ? cl.flags.at("--content") : defaultContentDir();
  if (cl.flags.count("--store")) options.storePath = cl.flags.at("--store");
  options.echoLog = cl.flags.count("--log") > 0;
  if (!cl.flags.count("--screenshot")) {
    if (cl.flags.count("--width") || cl.flags.count("--height")) {
      std::cerr << "riverpaddle run: --width and --height go with --screenshot\n";
      return 2;
    }
    return runScenarioFile(cl.positional[0], options, std::cout, std::cerr, scenarioHooks());
  }
  WindowOptions window;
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
  return runScenarioFile(cl.positional[0], options, std::cout, std::cerr,
                         shot->wrap(scenarioHooks()));
}

}  // namespace rp
