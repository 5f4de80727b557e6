/*
 * Runs this same executable again as a child, collecting its standard output, exit status and wall
 * time, and holds the calling thread to one core while a CorePin lives.
 */
#include "bench/runs/child_process.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace rp::bench {
namespace {
void allowOnly(const std::vector<int>& cpus) {
  cpu_set_t mask;
  CPU_ZERO(&mask);
  for (int c : cpus) CPU_SET(c, &mask);
  sched_setaffinity(0, sizeof mask, &mask);
}
}  // namespace

ChildRun runSelf(const std::vector<std::string>& args, const std::vector<std::string>& env,
                 const std::vector<int>& cpus) {
  ChildRun run;
  int fds[2];
  if (pipe(fds) != 0) return run;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) return run;
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    if (!cpus.empty()) allowOnly(cpus);
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> argv;
    std::string self = "/proc/self/exe";
    argv.push_back(self.data());
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(self.c_str(), argv.data());
    // Reached only if execv fails; 127 is the shell's usual status for a command that could not be
    // run.
    _exit(127);
  }
  // While the parent holds a write end, read() never reports the end of the output.
  close(fds[1]);
  char buffer[4096];
  ssize_t got = 0;
  while ((got = read(fds[0], buffer, sizeof buffer)) > 0) run.out.append(buffer, size_t(got));
  // Output is drained before waiting, since a child blocked on a full pipe would never exit.
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

CorePin::CorePin(int cpu) {
  cpu_set_t mask;
  if (sched_getaffinity(0, sizeof mask, &mask) != 0) return;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &mask)) allowed_.push_back(c);
  // A negative cpu picks the first allowed core.
  if (cpu < 0 && !allowed_.empty()) cpu = allowed_.front();
  if (cpu < 0) return;
  allowOnly({cpu});
  cpu_ = cpu;
}

CorePin::~CorePin() {
  // Restores the earlier set only if pinning was attempted.
  if (cpu_ >= 0) allowOnly(allowed_);
}

}  // namespace rp::bench
