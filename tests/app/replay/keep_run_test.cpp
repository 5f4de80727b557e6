// The desktop keeps each level's last attempt and its fastest won one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/replay/run_recorder.h"

namespace rp {
namespace {
namespace fs = std::filesystem;

// Feeds keepRun a series of attempts at one level and, after each, loads back the last run and the
// best run to see which attempt each holds. The attempts differ in result and time alone.
RunFile attempt(const char* result, double time) {
  RunFile run;
  run.version = "test";
  run.level = "race_01";
  run.outcome.result = result;
  run.outcome.time = time;
  run.frames.resize(3, RunFrame{1.0f / 60, std::nullopt, {}});
  return run;
}

TEST(KeepRun, KeepsTheLastAttemptAndTheFastestWin) {
  const fs::path dir = fs::temp_directory_path() / ("rp_keep_" + std::to_string(::getpid())) / "runs";
  // Removing the parent too means keepRun starts with no runs folder and has to make it.
  fs::remove_all(dir.parent_path());
  std::vector<std::string> problems;
  auto report = [&](const std::string& m) { problems.push_back(m); };
  // Steps build on the files left by earlier ones: a win in 60 leaves the best at 50, an
  // unfinished 10 is quicker but no win, and a win in 40 replaces it.
  struct Step {
    const char* result;
    double time;
    double bestAfter;  // 0: no best kept yet
  } steps[] = {
      {"failed", 20, 0}, {"won", 50, 50}, {"won", 60, 50}, {"not done", 10, 50}, {"won", 40, 40},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.result) + " in " + std::to_string(s.time));
    keepRun(dir.string(), attempt(s.result, s.time), report);
    RunFile last, best;
    std::string error;
    ASSERT_TRUE(loadRun((dir / "race_01.last.run").string(), last, error)) << error;
    EXPECT_EQ(last.outcome.result, s.result);
    EXPECT_EQ(last.outcome.time, s.time);
    if (s.bestAfter == 0) {
      EXPECT_FALSE(fs::exists(dir / "race_01.run"));
      continue;
    }
    ASSERT_TRUE(loadRun((dir / "race_01.run").string(), best, error)) << error;
    EXPECT_EQ(best.outcome.time, s.bestAfter);
  }
  EXPECT_TRUE(problems.empty());
  fs::remove_all(dir.parent_path());
}

}  // namespace
}  // namespace rp
