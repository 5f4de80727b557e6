// The command line: subcommands, flags, and the messages for what is not understood.
#include "app/cli.h"

#include <gtest/gtest.h>

#include <vector>

namespace rp {
namespace {

// argv points into the characters of words, so words must not be resized or moved from once the
// constructor has run, and a copied Args would still point into the strings of the one it came
// from.
struct Args {
  std::vector<std::string> words;
  std::vector<char*> argv;
  explicit Args(std::vector<std::string> w) : words(std::move(w)) {
    // Taken by reference, since data() of a loop copy would dangle as soon as that pass ended.
    for (auto& s : words) argv.push_back(s.data());
  }
  int argc() const { return int(argv.size()); }
};

bool parse(std::vector<std::string> words, CommandLine& cl, std::string& error) {
  words.insert(words.begin(), "riverpaddle");
  Args a(std::move(words));
  // The Args object dies on return while the tests go on to read cl, so cl has to hold its own
  // text and not pointers into argv.
  return parseCommandLine(a.argc(), a.argv.data(), cl, error);
}

TEST(CommandLine, ReadsSubcommandPositionalAndFlags) {
  CommandLine cl;
  std::string error;
  ASSERT_TRUE(parse({"run", "level.json", "--store", "/tmp/s.db", "--log"}, cl, error)) << error;
  EXPECT_EQ(cl.command, "run");
  EXPECT_EQ(cl.positional, std::vector<std::string>{"level.json"});
  EXPECT_EQ(cl.flags["--store"], "/tmp/s.db");
  // A switch has no value of its own, so its presence is kept as "1".
  EXPECT_EQ(cl.flags["--log"], "1");
  ASSERT_TRUE(parse({"play", "--scene=race_01"}, cl, error));
  EXPECT_EQ(cl.flags["--scene"], "race_01");
}

TEST(CommandLine, RejectsWhatItDoesNotKnowByName) {
  struct Case {
    std::vector<std::string> words;
    const char* message;
  } cases[] = {
      {{"fly"}, "unknown command \"fly\""},
      {{"run", "x.json", "--stor", "a"}, "unknown flag \"--stor\" for run"},
      {{"run", "x.json", "--store"}, "flag --store needs a value"},
      // An empty value, or the next flag where the value belongs, makes no file named "--log".
      {{"run", "x.json", "--store=", "--log"}, "flag --store needs a value"},
      {{"run", "x.json", "--store", "--log"}, "flag --store needs a value"},
      {{"run", "x.json", "--store", ""}, "flag --store needs a value"},
      {{"run", "x.json", "--log=no"}, "flag --log is a switch and takes no value"},
  };
  for (const Case& c : cases) {
    CommandLine cl;
    std::string error;
    EXPECT_FALSE(parse(c.words, cl, error));
    // Finding the message anywhere in the error is enough, so text around it may change freely.
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(CommandLine, HelpForTheWholeToolAndForOneCommand) {
  CommandLine cl;
  std::string error;
  // Only the program name is left here, argc 1, which counts as a request for help and not as an
  // error.
  ASSERT_TRUE(parse({}, cl, error));
  EXPECT_EQ(cl.command, "help");
  ASSERT_TRUE(parse({"run", "--help"}, cl, error));
  EXPECT_TRUE(cl.help);
}

}  // namespace
}  // namespace rp
