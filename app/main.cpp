// riverpaddle: the game in a window, headless scenarios, the autopilot, and benchmarks.
#include <iostream>

#include "app/cli.h"
#include "app/commands.h"

int main(int argc, char** argv) {
  rp::CommandLine cl;
  std::string error;
  // A bad command line ends here with status 2, before any command has started.
  if (!rp::parseCommandLine(argc, argv, cl, error)) {
    std::cerr << "riverpaddle: " << error << "\n";
    return 2;
  }
  if (cl.command == "version") {
    std::cout << "riverpaddle " << RP_VERSION << " (content: " << rp::defaultContentDir() << ")\n";
    return 0;
  }
  // Must come before the plain help below: `help play` also has the command "help", so that branch
  // would drop the topic. Only the first topic is read.
  if (cl.command == "help" && !cl.positional.empty()) {
    const std::string& topic = cl.positional[0];
    if (!rp::isCommand(topic)) {
      std::cerr << "riverpaddle: no command \"" << topic << "\" to explain (try riverpaddle --help)\n";
      return 2;
    }
    rp::printHelp(std::cout, topic);
    return 0;
  }
  // Tested ahead of the dispatch, so `play --help` prints its text and opens no window.
  if (cl.command == "help" || cl.help) {
    rp::printHelp(std::cout, cl.command);
    return 0;
  }
  if (cl.command == "run") return rp::runCommand(cl);
  if (cl.command == "play") return rp::playCommand(cl);
  if (cl.command == "anchor") return rp::anchorCommand(cl);
  if (cl.command == "layout") return rp::layoutCommand(cl);
  if (cl.command == "bot") return rp::botCommand(cl);
  if (cl.command == "bench") return rp::benchCommand(cl);
  if (cl.command == "soak") return rp::soakCommand(cl);
  if (cl.command == "replay") return rp::replayCommand(cl);
  if (cl.command == "export") return rp::exportCommand(cl);
  if (cl.command == "import") return rp::importCommand(cl);
  // Reached when no name above matched; 2 is also the status for a bad command line.
  return 2;
}
