// `riverpaddle replay`: an autopilot run recorded in one process plays back in another to the
// same outcome, to the bit; a run the build cannot reproduce is refused, saying why.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/replay/run_file.h"
#include "tests/support/run_game.h"

namespace rp {
namespace {
namespace fs = std::filesystem;

using Ran = test::CommandOutcome;
using test::runGame;

class ReplayCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("rp_replay_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Records the autopilot's run of a level; the path of its file.
  std::string record(const std::string& level, const std::string& scheme,
                     const std::string& content = "") {
    const std::string runs = (dir_ / "runs").string();
    Ran bot = runGame("bot " + level + " --scheme " + scheme + " --record " + runs +
                          (content.empty() ? "" : " --content " + content));
    EXPECT_EQ(bot.status, 0) << bot.output;
    const std::string file = runs + "/" + level + "-" + scheme + "-12345.run";
    EXPECT_TRUE(fs::exists(file)) << bot.output;
    return file;
  }

  fs::path dir_;
};

TEST_F(ReplayCommand, AnAutopilotRunReplaysToTheSameOutcomeInAnotherProcess) {
  struct Case {
    const char* level;
    const char* scheme;
  } cases[] = {{"river_01", "manual"}, {"race_01", "auto"}, {"open_01", "manual"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.level) + " " + c.scheme);
    const std::string file = record(c.level, c.scheme);
    Ran replay = runGame("replay " + file + " --json");
    ASSERT_EQ(replay.status, 0) << replay.output;
    const nlohmann::json doc = nlohmann::json::parse(replay.output);
    EXPECT_EQ(doc["recorded"]["result"], "won");
    // Every number as the recording has it: position, time, score, place and hits.
    EXPECT_EQ(doc["replayed"], doc["recorded"]);
    EXPECT_TRUE(doc["same"].get<bool>());
    // A two-minute race stays a few kilobytes.
    EXPECT_LT(fs::file_size(file), 12000u);
  }
}

TEST_F(ReplayCommand, RefusesARunThisBuildCannotReproduce) {
  const fs::path content = dir_ / "content";
  fs::copy(RP_TEST_FIXTURES "/bot", content, fs::copy_options::recursive);
  const std::string good = record("rings", "manual", content.string());
  const std::string with = " --content " + content.string();
  ASSERT_EQ(runGame("replay " + good + with).status, 0);

  RunFile run;
  std::string error;
  ASSERT_TRUE(loadRun(good, run, error)) << error;
  run.version = "0.0.1";
  const std::string older = (dir_ / "older.run").string();
  ASSERT_TRUE(saveRun(older, run, error)) << error;
  const std::string bytes = encodeRun(run);
  const std::string cut = (dir_ / "cut.run").string();
  std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);

  struct Case {
    const char* name;
    std::string file;
    const char* says;
  } cases[] = {
      {"another version", older, "recorded by version 0.0.1"},
      {"a damaged file", cut, "is damaged"},
      {"no file", (dir_ / "none.run").string(), "cannot read the run"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ran r = runGame("replay " + c.file + with);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find(c.file), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }

  // One changed content file, a template the level uses, and the run is refused.
  std::ofstream(content / "templates" / "boat.json", std::ios::app) << " ";
  Ran changed = runGame("replay " + good + with);
  EXPECT_EQ(changed.status, 2) << changed.output;
  EXPECT_NE(changed.output.find("differs from the content it was recorded with"), std::string::npos)
      << changed.output;
}

}  // namespace
}  // namespace rp
