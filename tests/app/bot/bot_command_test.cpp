// `riverpaddle bot`: its table and JSON, its exit status, and its answers to bad requests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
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
  // The program name and command word come first, as on a real command line, and the content
  // option points every run at the fixtures.
  words.insert(words.begin(), {"riverpaddle", "bot", "--content", testing::botFixtures()});
  std::vector<char*> argv;
  // The pointers borrow the strings' own buffers, so `words` must not grow or change once this
  // loop has run.
  for (auto& w : words) argv.push_back(w.data());
  CommandLine cl;
  std::string error;
  // A line the parser refuses never reaches the command. It is reported as status 2 with the
  // parser's message as the error text, so tests treat both kinds of refusal alike.
  if (!parseCommandLine(int(argv.size()), argv.data(), cl, error)) return {2, "", error};
  std::ostringstream out, err;
  // The streams are global to the process, so the old buffers are kept and put back before `out`
  // and `err` go out of scope; otherwise later prints would write into destroyed buffers.
  std::streambuf* oldOut = std::cout.rdbuf(out.rdbuf());
  std::streambuf* oldErr = std::cerr.rdbuf(err.rdbuf());
  int status = botCommand(cl);
  std::cout.rdbuf(oldOut);
  std::cerr.rdbuf(oldErr);
  return {status, out.str(), err.str()};
}

TEST(BotCommand, PlaysEveryLevelOfTheBuildInBothSchemesAndWritesTheSameAsJson) {
  // The process id keeps test processes running side by side from overwriting each other's file.
  fs::path json = fs::temp_directory_path() / ("rp_bot_" + std::to_string(::getpid()) + ".json");
  Printed r = bot({"--all", "--json", json.string()});
  // Stops the test here on failure, since the JSON file read below may then be missing or
  // incomplete.
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("level     scheme  result  time"), std::string::npos) << r.out;
  std::ifstream in(json);
  nlohmann::json rows = nlohmann::json::parse(in);
  fs::remove(json);
  // Each level stands twice in a row, once per scheme, so an even index is the manual run and an
  // odd one the automatic run.
  const std::vector<std::string> levels = {"rings", "rings", "crossing", "crossing", "open",
                                           "open",  "logs",  "logs",     "pinned",   "pinned"};
  // Has to hold before the loop, which indexes `levels` by the number of rows that came back.
  ASSERT_EQ(rows.size(), levels.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i]["level"], levels[i]);
    EXPECT_EQ(rows[i]["scheme"], i % 2 == 0 ? "manual" : "auto");
    EXPECT_EQ(rows[i]["result"], "won");
    EXPECT_EQ(rows[i]["clockGiven"], 60);
    // A win must fall strictly inside the 60 seconds the level's clock gives.
    EXPECT_GT(rows[i]["timeTaken"].get<double>(), 0);
    EXPECT_LT(rows[i]["timeTaken"].get<double>(), 60);
    EXPECT_NE(r.out.find(levels[i]), std::string::npos);
  }
  // A manual run plays as a player who has had the lesson, so both schemes score.
  EXPECT_GT(rows[0]["score"].get<int>(), 200);
  EXPECT_GT(rows[1]["score"].get<int>(), 200);
}

TEST(BotCommand, TutorialPlaysAFirstEverRaceWhichTeachesAndEarnsNothing) {
  // The "-" sends the JSON to standard output, so `r.out` can be parsed directly and no temporary
  // file is needed.
  Printed r = bot({"rings", "--scheme", "manual", "--tutorial", "--json", "-"});
  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::json rows = nlohmann::json::parse(r.out);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["result"], "won");
  // The same level played by hand without the tutorial flag scores above 200 in the test before,
  // so the zero comes from the lesson and not from the course.
  EXPECT_EQ(rows[0]["score"], 0);
}

TEST(BotCommand, JsonOnStdoutPushesTheTableToStderrAndALostLevelExitsOne) {
  // One second is too short to finish the course, which makes the lost outcome certain without
  // depending on how well the autopilot steers.
  Printed r = bot({"open", "--scheme", "auto", "--within", "1", "--json", "-"});
  EXPECT_EQ(r.status, 1);
  // Parsing the whole of standard output also proves that no table text is mixed into it, since
  // stray text would make the parser throw.
  nlohmann::json rows = nlohmann::json::parse(r.out);
  ASSERT_EQ(rows.size(), 1u);
  // Running out of the allowed time is reported as "not done", kept apart from a level that was
  // played to a failure.
  EXPECT_EQ(rows[0]["result"], "not done");
  EXPECT_EQ(rows[0]["reason"], "no outcome within the 1 s given");
  EXPECT_NE(r.err.find("open (auto): not done"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("level  scheme"), std::string::npos) << r.err;
}

// Seeded runs come back summed up per level and scheme, the first level's manual runs also as a
// first-ever race; each run played by its own novice.
TEST(BotCommand, SeedsSumUpWinsTimesHitsAndLossesPerLevelAndScheme) {
  // An expected win rate of 0 lets the command succeed however many runs the novice loses, so the
  // test checks the sums and not the novice's skill.
  Printed r = bot({"rings", "crossing", "--skill", "novice", "--seeds", "3", "--jobs", "2",
                   "--expect-wins", "0", "--json", "-"});
  ASSERT_EQ(r.status, 0) << r.err;
  // No first seed is named, so the count starts from the default: three seeds from 12345 end at
  // 12347.
  EXPECT_NE(r.err.find("novice, seeds 12345 to 12347"), std::string::npos) << r.err;
  nlohmann::json doc = nlohmann::json::parse(r.out);
  EXPECT_EQ(doc["skill"], "novice");
  // Rings is named first, so it alone has the extra first-race row. The order is fixed even though
  // two jobs share the runs.
  const std::vector<std::pair<std::string, std::string>> rows = {{"rings", "manual"},
                                                                 {"rings", "manual, first race"},
                                                                 {"rings", "auto"},
                                                                 {"crossing", "manual"},
                                                                 {"crossing", "auto"}};
  ASSERT_EQ(doc["standings"].size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const nlohmann::json& s = doc["standings"][i];
    SCOPED_TRACE(s.dump());
    EXPECT_EQ(s["level"], rows[i].first);
    EXPECT_EQ(s["scheme"], rows[i].second);
    EXPECT_EQ(s["runs"], 3);
    // Losses are counted per reason. Wins and losses together must give the three runs, so no run
    // may vanish from the summary or be counted twice.
    int lost = 0;
    for (const auto& [reason, count] : s["losses"].items()) lost += count.get<int>();
    EXPECT_EQ(s["wins"].get<int>() + lost, 3);
    // A group that lost every run has no winning time to take a median of, so the field is only
    // read after a win.
    if (s["wins"].get<int>() > 0) {
      EXPECT_GT(s["medianWinTime"].get<double>(), 0);
    }
  }
  // Five standings of three seeds each make 15 single runs.
  ASSERT_EQ(doc["runs"].size(), 15u);
  std::set<unsigned> seeds;
  for (const nlohmann::json& run : doc["runs"]) {
    EXPECT_EQ(run["skill"], "novice");
    seeds.insert(run["seed"].get<unsigned>());
  }
  // The set folds the repeats together: the 15 runs may use only these three seeds, and each must
  // turn up at least once.
  EXPECT_EQ(seeds, (std::set<unsigned>{12345, 12346, 12347}));
}

TEST(BotCommand, SeededRunsBelowTheExpectedWinRateExitOne) {
  // No expected rate is given, so this also shows that losing every run fails under the default.
  // The one-second limit makes both losses certain.
  Printed r = bot({"open", "--scheme", "auto", "--seeds", "2", "--within", "1"});
  EXPECT_EQ(r.status, 1);
  // Both losses share one reason and are folded into a single count. Without a JSON option the
  // summary goes to standard output.
  EXPECT_NE(r.out.find("2x no outcome within the 1 s given"), std::string::npos) << r.out;
}

TEST(BotCommand, RefusesWhatItCannotPlayWithStatusTwo) {
  // Each case pairs the words after the command with a piece of the message they must bring up.
  // Only a piece is compared, so the rest of the wording and the fixture path stay free to change.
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
      {{"open", "--skill", "pro"}, "--skill takes expert or novice, not \"pro\""},
      {{"open", "--seeds", "0"}, "--seeds takes a whole number from 1, not \"0\""},
      {{"open", "--seeds", "2", "--jobs", "none"}, "--jobs takes a whole number from 1"},
      {{"open", "--seeds", "2", "--expect-wins", "1.5"}, "--expect-wins takes a fraction"},
      {{"open", "--expect-wins", "0.5"}, "--expect-wins goes with --seeds"},
  };
  for (const Case& c : cases) {
    Printed r = bot(c.words);
    // Status 2 marks a request that was refused, as against 1 for a level that was played and not
    // won.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    // A refusal leaves standard output empty, so whatever reads the results from there gets no
    // partial table.
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
}  // namespace rp
