#include "app/bot/runs_apart.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <string>

#include "app/bot/report.h"

namespace rp::bot {
namespace {
struct Child {
  size_t run;
  int out;
};

// The child's JSON line, read to its end; the child writes it and exits.
std::string drain(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(got));
  close(fd);
  return text;
}

BotRun died(size_t run, int status) {
  BotRun lost;
  lost.level = "run " + std::to_string(run);
  lost.reason = "its process died (status " + std::to_string(status) + ")";
  return lost;
}
}  // namespace

std::vector<BotRun> playApart(size_t count, int jobs, const std::function<BotRun(size_t)>& play) {
  std::vector<BotRun> runs(count);
  std::map<pid_t, Child> running;
  size_t next = 0;
  std::fflush(stdout);
  std::fflush(stderr);
  while (next < count || !running.empty()) {
    while (next < count && int(running.size()) < jobs) {
      int fds[2];
      if (pipe(fds) != 0) {
        runs[next] = died(next, -1);
        ++next;
        continue;
      }
      const pid_t pid = fork();
      if (pid == 0) {
        close(fds[0]);
        const std::string line = toJson(play(next)).dump() + "\n";
        const bool sent = write(fds[1], line.data(), line.size()) == ssize_t(line.size());
        _exit(sent ? 0 : 1);
      }
      close(fds[1]);
      if (pid < 0) {
        close(fds[0]);
        runs[next] = play(next);  // no process to spare: play it here
      } else {
        running[pid] = {next, fds[0]};
      }
      ++next;
    }
    if (running.empty()) continue;
    // Any child that finished; its line is already in its pipe, well under a pipe's buffer.
    int status = 0;
    const pid_t pid = waitpid(-1, &status, 0);
    if (pid < 0 && errno == ECHILD) {  // gone without a word: say so rather than wait forever
      for (auto& [id, child] : running) runs[child.run] = died(child.run, -1), close(child.out);
      running.clear();
      continue;
    }
    auto at = running.find(pid);
    if (at == running.end()) continue;
    const std::string text = drain(at->second.out);
    nlohmann::json row = nlohmann::json::parse(text, nullptr, false);
    const size_t run = at->second.run;
    runs[run] = row.is_object() && WIFEXITED(status) && WEXITSTATUS(status) == 0
                    ? fromJson(row)
                    : died(run, status);
    running.erase(at);
  }
  return runs;
}

}  // namespace rp::bot
