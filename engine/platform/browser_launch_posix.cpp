/*
 * Starts the opener as a child process and later collects its exit status. launchBrowser adds an
 * entry to children for a started process and reapBrowsers removes it once the process has ended,
 * so both must be given the same list.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "engine/platform/browser_launch.h"

extern char** environ;

namespace rp {

bool launchBrowser(const std::string& opener, const std::string& address,
                   std::vector<BrowserChild>& children, std::string& error) {
  // The opener must not read the game's terminal; what it prints on errors stays visible.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // argv needs writable characters, so both strings are copied into locals that outlive the spawn
  // call.
  std::string program = opener, target = address;
  char* argv[] = {program.data(), target.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself, so strerror takes rc and not errno.
  if (rc != 0) {
    error = "cannot start " + opener + ": " + std::strerror(rc);
    return false;
  }
  children.push_back({int(pid), address});
  return true;
}

std::vector<std::string> reapBrowsers(std::vector<BrowserChild>& children) {
  std::vector<std::string> failures;
  for (size_t i = 0; i < children.size();) {
    int status = 0;
    const pid_t done = waitpid(children[i].pid, &status, WNOHANG);
    // Zero means the child is still running, and an interrupted call is tried again at the next
    // reap. Other errors fall through and drop the entry without a message.
    if (done == 0 || (done < 0 && errno == EINTR)) {
      ++i;
      continue;
    }
    if (done > 0 && WIFEXITED(status) && WEXITSTATUS(status) != 0) {
      failures.push_back("could not open " + children[i].address + " (the opener exited with " +
                         std::to_string(WEXITSTATUS(status)) + ")");
    } else if (done > 0 && WIFSIGNALED(status)) {
      failures.push_back("could not open " + children[i].address + " (the opener was killed)");
    }
    // i stays put, because erasing moves the next child into this position.
    children.erase(children.begin() + long(i));
  }
  return failures;
}

}  // namespace rp
