/*
 * Takes separate measurements that each build what they need: load times and input latency open
 * fresh levels, store costs use one store in memory and one in a file, and peak memory is asked of
 * the system. Times come from the steady clock through msSince and are scaled to the unit of each
 * figure.
 */
#include "bench/runs/measures.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "game/paddling/boat.h"

namespace rp::bench {
namespace {
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Runs the level with no input until the countdown has let the boat go, then counts the frames
// from `press` until the boat's drive input moves.
int framesToDrive(HeadlessLevel& level, const std::function<bool()>& press) {
  // 300 frames are 5 s of game time at the default dt of 1/60. A missing boat or a `press` that
  // returns false also gives -1.
  Runtime& rt = level.rt();
  for (int i = 0; i < 300; ++i) rt.frame(level.setup().dt);
  boat* b = rt.findObjectOfType<boat>();
  if (!b || !press()) return -1;
  const float before = b->v;
  for (int frames = 0; frames < 10; ++frames) {
    rt.frame(level.setup().dt);
    if (b->v != before) return frames;
  }
  return -1;
}
}  // namespace

// The first time includes building the runtime and its services, since open does all of that; the
// 20 repeats keep that runtime and time restart alone.
bool measureLoad(const LevelSetup& setup, LoadTimes& out, std::string& error) {
  const auto start = Clock::now();
  auto level = HeadlessLevel::open(setup, error);
  if (!level) return false;
  out.firstMs = msSince(start);
  std::vector<double> again;
  for (int i = 0; i < 20; ++i) {
    const auto t = Clock::now();
    level->restart();
    again.push_back(msSince(t));
  }
  out.againMs = summarize(std::move(again));
  return true;
}

bool measureInputLatency(const LevelSetup& setup, InputLatency& out, std::string& error) {
  auto byKey = HeadlessLevel::open(setup, error);
  if (!byKey) return false;
  out.keyFrames = framesToDrive(*byKey, [&] {
    Input::of(byKey->rt()).pressKey(Key::Right);
    return true;
  });
  // A second level, because the right arrow key is never released in the first.
  auto byButton = HeadlessLevel::open(setup, error);
  if (!byButton) return false;
  out.buttonFrames = framesToDrive(*byButton, [&] {
    GameObject* paddle = byButton->rt().find("/HudCanvas/Controller Buttons/rightpaddle");
    return paddle && EventSystem::of(byButton->rt()).pressWidget(*paddle);
  });
  return true;
}

StoreCosts measureStore() {
  StoreCosts costs;
  {
    auto store = SettingsStore::inMemory();
    for (const char* k : {"TotalScore", "gearslider", "RewardWacthed", "tutorialend", "controls"})
      store->setInt(k, 3);
    constexpr int kReads = 2'000'000;
    int64_t sum = 0;
    const auto start = Clock::now();
    for (int i = 0; i < kReads; ++i) sum += store->getInt("RewardWacthed", i & 1);
    // Milliseconds to nanoseconds per read: 10 ms over 2,000,000 reads is 5 ns.
    costs.readNs = 1e6 * msSince(start) / kReads;
    volatile int64_t keep = sum;  // the reads must not be optimised away
    (void)keep;
  }
  namespace fs = std::filesystem;
  const std::string path =
      (fs::temp_directory_path() / ("rp_bench_store_" + std::to_string(getpid()) + ".db")).string();
  {
    auto store = SettingsStore::open(path);
    constexpr int kCommits = 2000;
    auto start = Clock::now();
    // Each round gives all three keys a value unlike the round before, so there is always
    // something to write.
    for (int32_t n = 1; n <= kCommits; ++n) {
      store->setInt("TotalScore", n);
      store->setInt("gearslider", n % 5);
      store->setInt("RewardAdCallDB", n & 1);
      store->commit();
    }
    costs.commitUs = 1e3 * msSince(start) / kCommits;
    start = Clock::now();
    // TotalScore already holds 2000 from the last round above, so these 100,000 commits find
    // nothing changed.
    for (int n = 0; n < kCommits * 50; ++n) {
      store->setInt("TotalScore", kCommits);
      store->commit();
    }
    costs.idleCommitNs = 1e6 * msSince(start) / (kCommits * 50);
  }
  // The scope above has ended, so the store is gone before its files are; -wal and -shm are
  // SQLite's companions to the database file.
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix);
  return costs;
}

long peakRssKb() {
  rusage usage{};
  // Linux gives this in kilobytes. It is the highest point so far and does not drop when memory is
  // freed.
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace rp::bench
