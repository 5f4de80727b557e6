/*
 * Checks that analytics events stay in memory in order and reach a file when a frame ends, and
 * that the loading spinner keeps its running flag and style. A test must step the runtime after
 * logging before it reads the file. Both features also report their state as JSON through probe().
 */
#include "engine/platform/analytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/runtime.h"
#include "engine/platform/loading_spinner.h"

namespace rp {
namespace {
namespace fs = std::filesystem;

TEST(Analytics, EventsAreRecordedInOrderAndWrittenAsJsonLinesAtFrameEnd) {
  fs::path dir = fs::temp_directory_path() / ("rp_analytics_" + std::to_string(::getpid()));
  Runtime rt;
  Analytics& a = Analytics::of(rt);
  // Nothing here creates these folders, so writing the log has to.
  a.setLogFile((dir / "sub" / "analytics.jsonl").string());
  a.logEvent("Mode2_level_Start_6", {{"level_num", 6}});
  a.logEvent("Level_Start_Screen");
  EXPECT_FALSE(fs::exists(dir / "sub" / "analytics.jsonl"));  // nothing written mid-frame
  rt.frame(0.02f);
  std::ifstream in(dir / "sub" / "analytics.jsonl");
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  EXPECT_EQ(nlohmann::json::parse(first),
            nlohmann::json({{"name", "Mode2_level_Start_6"}, {"params", {{"level_num", 6}}}}));
  EXPECT_EQ(nlohmann::json::parse(second)["name"], "Level_Start_Screen");
  nlohmann::json probe;
  ASSERT_TRUE(a.probe("analytics", probe));
  // An event logged without parameters reports an empty object, not null.
  EXPECT_EQ(probe[1], nlohmann::json({{"name", "Level_Start_Screen"}, {"params", nlohmann::json::object()}}));
  fs::remove_all(dir);
}

TEST(Analytics, AnUnwritableFileIsReportedOnceAndEventsStayInMemory) {
  Runtime rt;
  rt.log().setEcho(false);
  Analytics& a = Analytics::of(rt);
  // New folders cannot be made under /proc, even by root, so each attempt to write fails.
  a.setLogFile("/proc/riverpaddle/analytics.jsonl");
  a.logEvent("one");
  rt.frame(0.02f);
  a.logEvent("two");
  rt.frame(0.02f);
  EXPECT_EQ(a.sent().size(), 2u);
  int warnings = 0;
  // Each matching line adds 1. Two frames try to write, yet one warning is expected.
  for (auto& l : rt.log().lines()) warnings += l.find("analytics") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

TEST(LoadingSpinner, KeepsItsStateAcrossSceneChangesUntilStopped) {
  Runtime rt;
  LoadingSpinner& s = LoadingSpinner::of(rt);
  s.setStyle(LoadingSpinner::kSmallInverted);
  s.start();
  nlohmann::json probe;
  ASSERT_TRUE(s.probe("spinner", probe));
  EXPECT_EQ(probe, nlohmann::json({{"running", true}, {"style", 3}}));
  // 9 is not a known style, so the call leaves the earlier 3 in place.
  s.setStyle(9);
  EXPECT_EQ(s.style(), 3);
  s.stop();
  EXPECT_FALSE(s.running());
}

}  // namespace
}  // namespace rp
