#pragma once
// Runs a shell command (usually the game's executable with some arguments) and collects what it
// printed, stderr included, and how it exited: for tests of the command line as a player or a
// script meets it.
#include <string>

namespace rp::test {

struct CommandOutcome {
  int status = -1;  // the exit status, or -1 when the command did not exit normally
  std::string output;
};

CommandOutcome runShell(const std::string& command);
// The game's executable with `args`, through sh.
CommandOutcome runGame(const std::string& args);

}  // namespace rp::test
