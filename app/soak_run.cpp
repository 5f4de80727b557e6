#include "app/soak_run.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <limits>
#include <optional>

namespace rp {
namespace {

long residentKb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct Sample {
  double clock;
  long rssKb;
  size_t pendingCalls;
  size_t liveRoutines;
};

// The largest (or with `lowest`, the smallest) value of `member` over the samples from fraction
// `from` to `to` of the run.
template <class T>
T peak(const std::vector<Sample>& samples, T Sample::*member, double from, double to,
       bool lowest = false) {
  std::optional<T> most;
  const size_t n = samples.size();
  for (size_t i = size_t(double(n) * from); i < size_t(double(n) * to) && i < n; ++i) {
    const T v = samples[i].*member;
    if (!most || (lowest ? v < *most : v > *most)) most = v;
  }
  return most.value_or(T{});
}

}  // namespace

SoakSummary soakLevel(bench::HeadlessLevel& level, SoakDriver& driver, const SoakOptions& o) {
  Runtime& rt = level.rt();
  const float dt = level.setup().dt;
  const auto wallStart = std::chrono::steady_clock::now();
  const int64_t frames = int64_t(o.hours * 3600 / dt);
  const int64_t sampleEvery = std::max<int64_t>(1, int64_t(o.sampleSeconds / dt));
  const int64_t longestAttempt = int64_t(o.longestAttempt / dt);
  auto sample = [&](int64_t f) {
    return Sample{double(f) * dt, residentKb(), rt.scheduler().pendingCalls(),
                  rt.scheduler().liveRoutines()};
  };
  // Every `sampleSeconds`, and on the first frame of every attempt, where whatever the last
  // attempt left behind shows by itself.
  std::vector<Sample> during, fresh;
  int outcomes = 0, timeouts = 0;
  int64_t attempt = 0;
  std::string firstError;
  const int errorsBefore = rt.log().errorCount();
  auto noteErrors = [&] {
    if (rt.log().errorCount() == errorsBefore || !firstError.empty()) return;
    for (const std::string& line : rt.log().lines()) {
      if (line.rfind("error: ", 0) != 0) continue;
      firstError = line;
      break;
    }
  };
  auto nextAttempt = [&](bool ended) {
    (ended ? outcomes : timeouts) += 1;
    attempt = 0;
    level.restart();
    driver.levelStarted(rt);
  };
  driver.levelStarted(rt);
  if (driver.playsWholeAttempts()) {
    // The driver runs the frames; the soak looks in after each attempt and at each new start.
    for (int64_t f = 0; f < frames;) {
      const uint64_t before = rt.time().frame();
      rt.frame(dt);
      fresh.push_back(sample(f));
      driver.playAttempt(rt, std::min(o.longestAttempt, double(frames - f) * dt), dt);
      f += int64_t(rt.time().frame() - before);
      during.push_back(sample(f));
      noteErrors();
      if (f < frames || level.stopped()) nextAttempt(level.stopped());
    }
  } else {
    for (int64_t f = 0; f < frames; ++f) {
      driver.beforeFrame(rt);
      rt.frame(dt);
      if (attempt++ == 0) fresh.push_back(sample(f));
      if (f % sampleEvery == 0) during.push_back(sample(f));
      noteErrors();
      if (level.stopped() || attempt >= longestAttempt) nextAttempt(level.stopped());
    }
  }
  SoakSummary s;
  auto breach = [&](const std::string& what) {
    s.ok = false;
    s.breach += (s.breach.empty() ? "" : "; ") + what;
  };
  // Steady state is what the middle of the run reached, once the first tenth has warmed up
  // every cache and pool; the last quarter may not go past it.
  auto check = [&](const char* what, const std::vector<Sample>& samples, auto member,
                   auto allowance, bool floor = false) {
    const auto steady = peak(samples, member, 0.1, 0.5, floor);
    const auto late = peak(samples, member, 0.75, 1.0, floor);
    if (late > steady + allowance(steady))
      breach(std::string(what) + " grew from " + std::to_string(steady) + " to " +
             std::to_string(late));
    return std::pair{steady, late};
  };
  // Resident memory wanders with the allocator: 2 MB and 2 % of slack. A sanitizer build holds
  // freed memory back on purpose, so there it is shown but not judged.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  const bool judgeMemory = false;
#else
  const bool judgeMemory = true;
#endif
  auto [rssSteady, rssLate] = check("resident memory (kB)", during, &Sample::rssKb, [&](long v) {
    return judgeMemory ? 2048 + v / 50 : std::numeric_limits<long>::max() / 2;
  });
  // Inside an attempt the counts follow play (a drifting boat books a call every frame, for
  // one); only a runaway counts.
  auto runaway = [](size_t v) { return 2 * v + 64; };
  auto [callsSteady, callsLate] =
      check("pending delayed calls", during, &Sample::pendingCalls, runaway);
  auto [routinesSteady, routinesLate] =
      check("live routines", during, &Sample::liveRoutines, runaway);
  // A fresh attempt starts from the same counts, give or take what the first frame's input
  // books; whatever an attempt leaves behind raises the least of them for good.
  auto none = [](size_t) { return size_t(0); };
  if (fresh.size() >= 8) {
    check("the fewest pending delayed calls at a level start", fresh, &Sample::pendingCalls, none, true);
    check("the fewest live routines at a level start", fresh, &Sample::liveRoutines, none, true);
  }
  const int errors = rt.log().errorCount() - errorsBefore;
  if (errors > 0) breach(std::to_string(errors) + " errors logged, the first: " + firstError);
  if (outcomes == 0) breach("the level never reached an outcome");
  s.figures = {
      {"level", level.setup().scene},
      {"game_hours", o.hours},
      {"frames", frames},
      {"outcomes", outcomes},
      {"restarts_without_outcome", timeouts},
      {"rss_first_mb", during.empty() ? 0.0 : double(during.front().rssKb) / 1024},
      {"rss_steady_mb", double(rssSteady) / 1024},
      {"rss_late_mb", double(rssLate) / 1024},
      {"rss_judged", judgeMemory},
      {"pending_calls_steady", callsSteady},
      {"pending_calls_late", callsLate},
      {"routines_steady", routinesSteady},
      {"routines_late", routinesLate},
      {"pending_calls_at_start", fresh.empty() ? 0 : peak(fresh, &Sample::pendingCalls, 0, 1)},
      {"routines_at_start", fresh.empty() ? 0 : peak(fresh, &Sample::liveRoutines, 0, 1)},
      {"errors", errors},
      {"log_lines", rt.log().lines().size()},
      {"wall_seconds",
       std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count()},
      {"ok", s.ok}};
  if (!s.ok) s.figures["breach"] = s.breach;
  return s;
}

}  // namespace rp
