// Files the commands write (screenshots, JSON reports) appear whole or not at all: a full disk or
// a file size limit is an error exit that leaves an earlier file as it was and no half-written one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/run_game.h"

namespace rp {
namespace {
namespace fs = std::filesystem;

// Runs the game through sh, so that `prefix` can set limits first.
test::CommandOutcome run(const std::string& prefix, const std::string& args) {
  return test::runShell("sh -c '" + prefix + " exec " + RP_RIVERPADDLE_EXE + " " + args + "'");
}

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Writer {
  const char* name;
  std::string args;  // FILE stands for the file written
};

class OutputFiles : public ::testing::TestWithParam<Writer> {
 protected:
  fs::path dir = fs::temp_directory_path() / ("rp_output_" + std::to_string(::getpid()));
  void SetUp() override {
    fs::create_directories(dir);
    std::ofstream(dir / "shot.json") << R"({"scene": "render_basic", "content": ")" RP_TEST_FIXTURES
                                        R"(/content", "steps": [{"frames": 2}]})";
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string argsFor(const std::string& file) const {
    std::string args = GetParam().args;
    args.replace(args.find("FILE"), 4, file);
    const size_t scenario = args.find("SCENARIO");
    if (scenario != std::string::npos) args.replace(scenario, 8, (dir / "shot.json").string());
    return args;
  }
};

TEST_P(OutputFiles, AFullDiskIsAnErrorExit) {
  test::CommandOutcome o = run("", argsFor("/dev/full"));
  EXPECT_EQ(o.status, 1) << o.output;
  EXPECT_NE(o.output.find("/dev/full: cannot be written"), std::string::npos) << o.output;
}

TEST_P(OutputFiles, AFileSizeLimitLeavesTheEarlierFileWholeAndNoPartOfTheNewOne) {
  const fs::path file = dir / "out";
  std::ofstream(file) << "earlier";
  // With the signal ignored, a write past the limit fails as on a full disk.
  test::CommandOutcome o = run("trap \"\" XFSZ; ulimit -f 0;", argsFor(file.string()));
  EXPECT_EQ(o.status, 1) << o.output;
  EXPECT_NE(o.output.find(file.string() + ": cannot be written"), std::string::npos) << o.output;
  EXPECT_EQ(contents(file), "earlier");
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_TRUE(entry.path() == file || entry.path().filename() == "shot.json") << entry.path();
}

INSTANTIATE_TEST_SUITE_P(
    Commands, OutputFiles,
    ::testing::Values(
        Writer{"PlayScreenshot", "play --scene menu --frames 1 --width 64 --height 48 --screenshot FILE"},
        Writer{"RunScreenshot", "run SCENARIO --width 64 --height 48 --screenshot FILE"},
        Writer{"BotJson", "bot river_01 --scheme auto --within 0.5 --json FILE"},
        Writer{"BenchJson", "bench --only levels --level river_01 --frames 1 --warmup 0 --json FILE"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rp
