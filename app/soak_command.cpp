// `riverpaddle soak LEVEL...`: each level in a process of its own, all at once, played by the
// chosen driver for hours of game time; prints one summary per level and exits 1 on a breach.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <sstream>

#include "app/commands.h"
#include "app/level_names.h"
#include "app/soak_run.h"

namespace rp {
namespace {
using json = nlohmann::json;

constexpr double kMostHours = 10'000;  // over a year of play: more is a typing slip

// Filled once before the first fork; each level's process then works on its own copy.
struct SoakCommandOptions {
  std::vector<std::string> levels;
  std::string driver = "random";
  uint32_t seed = 1;
  std::string content;
  SoakOptions soak;
};

// Checks the whole command line before any process starts, so a bad value is one message and exit
// 2 and not a breach for each level.
bool parseOptions(const CommandLine& cl, SoakCommandOptions& o, std::string& error) {
  o.levels = cl.positional;
  if (o.levels.empty()) return error = "give one or more levels", false;
  o.content = cl.flags.count("--content") ? cl.flags.at("--content") : defaultContentDir();
  if (cl.flags.count("--driver")) o.driver = cl.flags.at("--driver");
  if (cl.flags.count("--hours")) {
    std::istringstream in(cl.flags.at("--hours"));
    // The eof test refuses trailing text: "2.5" passes, while "2.5x" stops at the x and is turned
    // down.
    if (!(in >> o.soak.hours) || !in.eof() || !(o.soak.hours > 0) || o.soak.hours > kMostHours)
      return error = "--hours takes a number of hours above 0, up to 10000", false;
  }
  if (cl.flags.count("--seed")) {
    std::istringstream in(cl.flags.at("--seed"));
    if (!(in >> o.seed) || !in.eof()) return error = "--seed takes a whole number", false;
  }
  // Built only to test the driver's name and then dropped; each level's process makes its own
  // driver with its own seed.
  std::unique_ptr<SoakDriver> probe = makeSoakDriver(o.driver, o.seed, error);
  return probe != nullptr && checkLevelNames(o.content, o.levels, error);
}

// Runs in the level's own process; the summary goes back as one JSON line.
json soakOne(const SoakCommandOptions& o, const std::string& levelName, size_t index) {
  std::string error;
  bench::LevelSetup setup;
  setup.contentDir = o.content;
  setup.scene = levelName;
  // The position on the command line shifts the seed, so seed 7 with three levels gives 7, 8 and
  // 9, and a level named twice is played with two different seeds.
  setup.seed = o.seed + uint32_t(index);
  auto level = bench::HeadlessLevel::open(setup, error);
  // A level that cannot open is reported in the same form as a breach, so the parent needs no
  // separate path for it.
  if (!level) return {{"level", levelName}, {"ok", false}, {"breach", error}};
  auto driver = makeSoakDriver(o.driver, setup.seed, error);
  SoakSummary summary = soakLevel(*level, *driver, o.soak);
  summary.figures["driver"] = o.driver;
  return summary.figures;
}

// Every figure has a default because the summary of a level that never opened, or whose process
// died, holds only the level, ok and breach. The rest then print as zero.
void printSummary(const json& s) {
  std::printf("%-10s %s  %.2f h, %lld frames, %d outcomes (+%d restarts), RSS %.1f -> %.1f -> "
              "%.1f MB, delayed calls %zu/%zu, routines %zu/%zu, %d errors, %.0f s\n",
              s.value("level", "?").c_str(), s.value("ok", false) ? "ok    " : "BREACH",
              s.value("game_hours", 0.0), s.value("frames", 0LL), s.value("outcomes", 0),
              s.value("restarts_without_outcome", 0), s.value("rss_first_mb", 0.0),
              s.value("rss_steady_mb", 0.0), s.value("rss_late_mb", 0.0),
              s.value("pending_calls_steady", size_t(0)), s.value("pending_calls_late", size_t(0)),
              s.value("routines_steady", size_t(0)), s.value("routines_late", size_t(0)),
              s.value("errors", 0), s.value("wall_seconds", 0.0));
  if (s.contains("breach")) std::printf("           %s\n", s["breach"].get<std::string>().c_str());
}

}  // namespace

// Starts all the processes first and then collects them in the order of the command line, so the
// output order does not depend on which level finishes first.
int soakCommand(const CommandLine& cl) {
  SoakCommandOptions o;
  std::string error;
  if (!parseOptions(cl, o, error)) {
    std::cerr << "riverpaddle soak: " << error << " (riverpaddle soak --help)\n";
    return 2;
  }
  struct Child {
    pid_t pid;
    int out;
  };
  std::vector<Child> children;
  // fork copies unwritten stdio text into the child, so the buffer is emptied beforehand.
  std::fflush(stdout);
  for (size_t i = 0; i < o.levels.size(); ++i) {
    int fds[2];
    if (pipe(fds) != 0) return std::perror("riverpaddle soak: pipe"), 1;
    const pid_t pid = fork();
    if (pid < 0) return std::perror("riverpaddle soak: fork"), 1;
    if (pid == 0) {
      close(fds[0]);
      const std::string line = soakOne(o, o.levels[i], i).dump() + "\n";
      const bool sent = write(fds[1], line.data(), line.size()) == ssize_t(line.size());
      // _exit skips the exit handlers and stdio flushing that the child inherited from the parent.
      _exit(sent ? 0 : 1);
    }
    // The parent must give up its write end, or the read loop below would never see the end of the
    // pipe. Closing it before the next fork also keeps it out of later children.
    close(fds[1]);
    children.push_back({pid, fds[0]});
  }
  bool ok = true;
  for (size_t i = 0; i < children.size(); ++i) {
    std::string text;
    char buffer[4096];
    // Reading comes before waitpid: a child whose line is larger than the pipe holds blocks in
    // write until someone reads, and would never exit if the parent waited first.
    for (ssize_t got; (got = read(children[i].out, buffer, sizeof buffer)) > 0;)
      text.append(buffer, size_t(got));
    close(children[i].out);
    int status = 0;
    waitpid(children[i].pid, &status, 0);
    // With exceptions turned off, bad or empty text gives a discarded value, which the next test
    // treats as a dead process.
    json summary = json::parse(text, nullptr, false);
    if (summary.is_discarded() || !WIFEXITED(status)) {
      summary = {{"level", o.levels[i]}, {"ok", false},
                 {"breach", "its process died (status " + std::to_string(status) + ")"}};
    }
    printSummary(summary);
    std::cout << "  " << summary.dump() << "\n";
    // One breach settles the exit status, but the loop goes on so that every level is still
    // collected and printed.
    ok = ok && summary.value("ok", false);
  }
  return ok ? 0 : 1;
}

}  // namespace rp
