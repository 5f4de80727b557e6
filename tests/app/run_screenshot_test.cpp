// `riverpaddle run SCENARIO --screenshot FILE`: the scenario is drawn while it plays and its
// last frame is saved, at the size asked for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/commands.h"

namespace rp {
namespace {

namespace fs = std::filesystem;

// The folder is named by process id alone, so two of these alive at once in one process would
// share it, and the first to go would delete it for both. The destructor also cleans up when an
// ASSERT leaves the test early.
struct TempDir {
  fs::path path = fs::temp_directory_path() / ("rp_shot_" + std::to_string(::getpid()));
  TempDir() { fs::create_directories(path); }
  ~TempDir() { fs::remove_all(path); }
};

// A PNG's width and height sit big-endian in its IHDR chunk, 16 bytes in.
std::pair<int, int> pngSize(const fs::path& file) {
  // The zeroed buffer makes a file that cannot be opened read as 0 by 0, so the size check fails
  // plainly.
  std::ifstream in(file, std::ios::binary);
  unsigned char b[24] = {};
  in.read(reinterpret_cast<char*>(b), sizeof b);
  auto be = [&](int at) { return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]; };
  return {be(16), be(20)};
}

// The steps are pasted in as raw JSON, so the caller passes a whole array, such as [{"frames":
// 3}]. The temporary stream closes at the end of its statement, so the file is complete on return.
fs::path writeScenario(const TempDir& dir, const std::string& steps) {
  fs::path file = dir.path / "shot.json";
  std::ofstream(file) << R"({"scene": "render_basic", "content": ")" RP_TEST_FIXTURES
                         R"(/content", "steps": )" << steps << "}";
  return file;
}

// Builds the parsed form directly, so the command runs inside the test process and its exit status
// is simply the return value.
CommandLine runLine(const fs::path& scenario, std::map<std::string, std::string> flags) {
  CommandLine cl;
  cl.command = "run";
  cl.positional = {scenario.string()};
  cl.flags = std::move(flags);
  return cl;
}

TEST(RunScreenshot, SavesTheLastFrameAtTheAskedSize) {
  TempDir dir;
  fs::path png = dir.path / "out.png";
  fs::path scenario = writeScenario(dir, R"([{"frames": 3}])");
  ASSERT_EQ(runCommand(runLine(scenario, {{"--screenshot", png.string()},
                                          {"--width", "96"},
                                          {"--height", "64"}})),
            0);
  ASSERT_TRUE(fs::exists(png));
  EXPECT_EQ(pngSize(png), std::make_pair(96, 64));
}

// With an empty step list there is no last frame to save. The status is 1, a run that failed, as
// against 2 for wrong flags.
TEST(RunScreenshot, ARunThatPlaysNoFrameFailsAndWritesNothing) {
  TempDir dir;
  fs::path png = dir.path / "out.png";
  fs::path scenario = writeScenario(dir, "[]");
  EXPECT_EQ(runCommand(runLine(scenario, {{"--screenshot", png.string()}})), 1);
  EXPECT_FALSE(fs::exists(png));
}

// The first line gives a size without a screenshot to apply it to, the second a height that is not
// a number.
TEST(RunScreenshot, SizeFlagsAreCheckedByName) {
  TempDir dir;
  fs::path scenario = writeScenario(dir, R"([{"frames": 1}])");
  EXPECT_EQ(runCommand(runLine(scenario, {{"--width", "96"}})), 2);
  EXPECT_EQ(runCommand(runLine(scenario, {{"--screenshot", "x.png"}, {"--height", "tall"}})), 2);
}

}  // namespace
}  // namespace rp
