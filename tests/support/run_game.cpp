/*
 * Runs a command through popen, drains its merged output, then turns the wait status into an exit
 * code.
 */
#include "tests/support/run_game.h"

#include <sys/wait.h>

#include <cstdio>

namespace rp::test {

CommandOutcome runShell(const std::string& command) {
  CommandOutcome o;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return o;
  char buffer[512];
  while (size_t got = fread(buffer, 1, sizeof buffer, pipe)) o.output.append(buffer, got);
  // Reached only after end of file, so a command with much output cannot block on a full pipe.
  const int status = pclose(pipe);
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return o;
}

CommandOutcome runGame(const std::string& args) {
  return runShell(std::string(RP_RIVERPADDLE_EXE) + " " + args);
}

}  // namespace rp::test
