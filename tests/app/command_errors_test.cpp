// What a player or a developer mistypes gets one clear message and an exit status, never a crash.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_game.h"

namespace rp {
namespace {

using test::runGame;

// Every row expects status 2, the wrong argument, where the output file tests expect 1 for a file
// that cannot be written. The rows with 1e300 hold a well-formed number that fits a double, so
// they test the upper limit and not the reading of digits.
TEST(CommandErrors, NameWhatIsWrongAndExitWithAStatus) {
  struct Case {
    // One string for the whole command line; rows that need a fixture path have it joined in at
    // compile time by RP_TEST_FIXTURES between the literals.
    const char* args;
    int status;
    // Has to appear somewhere in the output, so "--hours takes a number of hours above 0" matches
    // whether or not an upper limit follows it.
    const char* message;
  } cases[] = {
      {"fly", 2, "unknown command \"fly\""},
      {"play --colour red", 2, "unknown flag \"--colour\" for play"},
      {"play --frames none", 2, "--frames takes a number of frames"},
      {"play --scene nowhere --frames 1", 2, "no scene \"nowhere\""},
      {"anchor nowhere", 2, "no scene \"nowhere\""},
      {"run /nonexistent/level.json", 2, "cannot read scenario /nonexistent/level.json"},
      {"run " RP_TEST_FIXTURES "/../scenarios/river_01_start.json --ghosts /nonexistent/runs", 2,
       "--ghosts takes a folder of kept runs; \"/nonexistent/runs\" is not one"},
      {"bench --frames lots", 2, "--frames takes a whole number"},
      {"bench --only physics", 2, "--only takes levels, scene, render, still and misc, not \"physics\""},
      {"soak", 2, "give one or more levels"},
      {"soak race_01 --hours -1", 2, "--hours takes a number of hours above 0"},
      {"soak race_01 --hours 1e300", 2, "--hours takes a number of hours above 0, up to 10000"},
      {"bot river_01 --within 1e300", 2, "--within takes a number of seconds above 0, up to 1000000"},
      // Every unknown name is a wrong argument.
      {"help nope", 2, "no command \"nope\""},
      {"soak nope", 2, "no level \"nope\""},
      {"bot nope", 2, "no level \"nope\""},
      {"bench --level nope", 2, "no level \"nope\""},
      {"bench --level menu", 2, "\"menu\" is not a level scene"},
      {"replay", 2, "give exactly one run file"},
      {"replay /nonexistent/river_01.run", 2, "cannot read the run /nonexistent/river_01.run"},
      {"replay " RP_TEST_FIXTURES "/bot/build.json", 2, "is not a recorded run"},
      {"play --replay /nonexistent/river_01.run", 2, "cannot read the run /nonexistent/river_01.run"},
  };
  for (const Case& c : cases) {
    // The checks below print only the output, so this is what tells which row failed.
    SCOPED_TRACE(c.args);
    test::CommandOutcome o = runGame(c.args);
    EXPECT_EQ(o.status, c.status) << o.output;
    EXPECT_NE(o.output.find(c.message), std::string::npos) << o.output;
    // The C++ runtime commonly prints this word when an exception goes uncaught, so a message that
    // came out just before a crash does not pass.
    EXPECT_EQ(o.output.find("terminate"), std::string::npos) << o.output;
  }
}

}  // namespace
}  // namespace rp
