// The benchmark course keeps the make-up its figures are quoted for, and the bench command runs
// a few frames of everything and writes its figures as JSON.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "bench/runs/frame_run.h"
#include "bench/runs/headless_level.h"
#include "game/course/water_ai_traffic.h"

namespace rp {
namespace {
namespace fs = std::filesystem;

// A missing object gives -1, so a failed count tells a wrong path from an object that is there but
// has no children.
int countChildren(Runtime& rt, const char* path) {
  GameObject* o = rt.find(path);
  return o ? int(o->children().size()) : -1;
}

// The make-up is counted on the freshly opened level, before the frames are played. The opponents
// are counted afterwards, because only the played frames take the race past its countdown.
TEST(BenchmarkCourse, HasItsFixedMakeUpAndTheBoatPaddlesDownIt) {
  bench::LevelSetup setup;
  setup.contentDir = RP_CONTENT_DIR;
  setup.overlayDir = RP_BENCH_CONTENT_DIR;
  setup.scene = "benchmark";
  std::string error;
  auto level = bench::HeadlessLevel::open(setup, error);
  ASSERT_TRUE(level) << error;
  Runtime& rt = level->rt();
  EXPECT_EQ(countChildren(rt, "/Volumes"), 30);
  EXPECT_EQ(countChildren(rt, "/Props"), 20);
  EXPECT_EQ(countChildren(rt, "/Logs"), 10);
  EXPECT_EQ(countChildren(rt, "/Paths"), 13);
  // Two of the thirteen paths stand for the rest, one of an opponent and one of a log.
  for (const char* path : {"/Paths/Opponent0", "/Paths/Log9"}) EXPECT_EQ(countChildren(rt, path), 20);
  bench::FrameRun run = bench::runFrames(*level, {300, 120, 390});
  ASSERT_NE(level->player(), nullptr);
  EXPECT_GT(run.travelled, 1.0) << "the stroke pattern moves the boat";
  EXPECT_GT(run.bulletUsPerFrame, 0);
  // The world's time includes the time spent in Bullet, so it must be the larger of the two.
  EXPECT_GT(run.worldUsPerFrame, run.bulletUsPerFrame) << "our step holds Bullet's";
  EXPECT_EQ(run.restarts, 0);
  int opponents = 0;
  // Each tagged object adds 1 or 0. The && stops at a null component, so a tagged object without
  // the driver counts as 0 and is not dereferenced.
  for (GameObject* o : rt.findObjectsWithTag("aiboat"))
    opponents += o->getComponent<WaterAITraffic>() && o->getComponent<WaterAITraffic>()->isActiveAndEnabled();
  EXPECT_EQ(opponents, 3) << "the countdown has set the opponents off";
}

TEST(BenchCommand, RunsAFewFramesOfEachPartAndWritesItsFiguresAsJson) {
  const fs::path json = fs::temp_directory_path() / ("rp_bench_" + std::to_string(getpid()) + ".json");
  const std::string command = std::string(RP_RIVERPADDLE_EXE) +
                              " bench --frames 20 --warmup 5 --render-frames 3 --level race_01"
                              " --json " + json.string() + " >/dev/null 2>&1";
  // std::system returns a wait status, and 0 means the shell ran and the command exited with 0.
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(json);
  // With exceptions turned off, a missing or broken file gives a discarded value, which the ASSERT
  // below turns into an ordinary failure.
  nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
  // Removed before the checks on the report, so a failure there leaves no file behind.
  fs::remove(json);
  ASSERT_FALSE(report.is_discarded());
  // Must stop the test when it fails, since the next lines index the first level.
  ASSERT_EQ(report["levels"].size(), 1u);
  EXPECT_EQ(report["levels"][0]["level"], "race_01");
  EXPECT_EQ(report["levels"][0]["frames"], 20);
  EXPECT_TRUE(report["skipped"].empty()) << report["skipped"].dump();
  EXPECT_GT(report["benchmark_scene"]["us_per_frame"].get<double>(), 0);
  EXPECT_TRUE(report["render"][0]["all_cores"].contains("median_ms")) << report["render"].dump();
  EXPECT_EQ(report["input_latency_frames"]["key"], 0);
  EXPECT_EQ(report["input_latency_frames"]["button"], 0);
  for (const char* key : {"load", "cold_start_ms", "store", "peak_rss_kb", "machine"})
    EXPECT_TRUE(report.contains(key)) << key;
}

}  // namespace
}  // namespace rp
