// `riverpaddle bot`: its table and JSON, its exit status, and its answers to bad requests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/cli.h"
#include "app/commands.h"
#include "tests/app/bot/bot_course.h"

namespace rp {
namespace {
namespace fs = std::filesystem;

using testing::Printed;

// Runs the command in this process with the fixture content, catching what it prints.
Printed bot(std::vector<std::string> words) {
  words.insert(words.begin(), {"riverpaddle", "bot", "--content", testing::botFixtures()});
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  CommandLine cl;
  std::string error;
  if (!parseCommandLine(int(argv.size()), argv.data(), cl, error)) return {2, "", error};
  std::ostringstream out, err;
  std::streambuf* oldOut = std::cout.rdbuf(out.rdbuf());
  std::streambuf* oldErr = std::cerr.rdbuf(err.rdbuf());
  int status = botCommand(cl);
  std::cout.rdbuf(oldOut);
  std::cerr.rdbuf(oldErr);
  return {status, out.str(), err.str()};
}

TEST(BotCommand, PlaysEveryLevelOfTheBuildInBothSchemesAndWritesTheSameAsJson) {
  fs::path json = fs::temp_directory_path() / ("rp_bot_" + std::to_string(::getpid()) + ".json");
  Printed r = bot({"--all", "--json", json.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("level     scheme  result  time"), std::string::npos) << r.out;
  std::ifstream in(json);
  nlohmann::json rows = nlohmann::json::parse(in);
  fs::remove(json);
  const std::vector<std::string> levels = {"rings", "rings", "crossing", "crossing", "open",
                                           "open",  "logs",  "logs",     "pinned",   "pinned"};
  ASSERT_EQ(rows.size(), levels.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i]["level"], levels[i]);
    EXPECT_EQ(rows[i]["scheme"], i % 2 == 0 ? "manual" : "auto");
    EXPECT_EQ(rows[i]["result"], "won");
    EXPECT_EQ(rows[i]["clockGiven"], 60);
    EXPECT_GT(rows[i]["timeTaken"].get<double>(), 0);
    EXPECT_LT(rows[i]["timeTaken"].get<double>(), 60);
    EXPECT_NE(r.out.find(levels[i]), std::string::npos);
  }
  // Every run has a fresh store, so each manual run is a first tutorial run, which earns
  // nothing, while the automatic ones score.
  EXPECT_EQ(rows[0]["score"], 0);
  EXPECT_GT(rows[1]["score"].get<int>(), 200);
}

TEST(BotCommand, JsonOnStdoutPushesTheTableToStderrAndALostLevelExitsOne) {
  Printed r = bot({"open", "--scheme", "auto", "--within", "1", "--json", "-"});
  EXPECT_EQ(r.status, 1);
  nlohmann::json rows = nlohmann::json::parse(r.out);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["result"], "not done");
  EXPECT_EQ(rows[0]["reason"], "no outcome within the 1 s given");
  EXPECT_NE(r.err.find("open (auto): not done"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("level  scheme"), std::string::npos) << r.err;
}

TEST(BotCommand, RefusesWhatItCannotPlayWithStatusTwo) {
  struct Case {
    std::vector<std::string> words;
    const char* said;
  } cases[] = {
      {{"nowhere"}, "no level \"nowhere\" in "},
      {{"menu"}, "\"menu\" is not a level scene (build index 1)"},
      {{}, "name a level, or give --all"},
      {{"open", "--scheme", "sideways"}, "--scheme takes manual, auto or both, not \"sideways\""},
      {{"open", "--within", "0"}, "--within takes a number of seconds above 0"},
      {{"open", "--within", "soon"}, "--within takes a number of seconds above 0"},
      {{"open", "--seed", "-3"}, "--seed takes a whole number from 0"},
      {{"open", "--seed", "1.5"}, "--seed takes a whole number from 0"},
      {{"open", "--fast"}, "unknown flag \"--fast\" for bot"},
  };
  for (const Case& c : cases) {
    Printed r = bot(c.words);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
}  // namespace rp
