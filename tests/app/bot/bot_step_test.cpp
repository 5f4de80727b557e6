// The scenario step {"bot": ...}: the autopilot plays a fixture course to its outcome, and
// reports a level it could not win with the level, the reason, the time and the boat's place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/scenario_hooks.h"
#include "engine/scenario/runner.h"
#include "tests/app/bot/bot_course.h"

namespace rp {
namespace {
namespace fs = std::filesystem;

using testing::Printed;

// A scenario on the fixture courses, or on the game's own content.
Printed runSteps(const std::string& scene, const std::string& store, const std::string& steps,
                 const std::string& content = testing::botFixtures()) {
  // The content path and scene name are put in quotes here, while `store` and `steps` are pasted
  // in as they are and must already be valid JSON values.
  const std::string text = R"({"content": ")" + content + R"(", "scene": ")" + scene +
                           R"(", "store": )" + store + R"(, "steps": )" + steps + "}";
  fs::path file =
      fs::temp_directory_path() / ("rp_bot_step_" + std::to_string(::getpid()) + ".json");
  // The unnamed stream closes at the end of this statement, so the text is fully on disk before
  // the runner opens the file.
  std::ofstream(file) << text;
  ScenarioOptions options;
  std::ostringstream out, err;
  int status = runScenarioFile(file.string(), options, out, err, scenarioHooks());
  // Removed before the result is returned, so a scenario that ends with a failing status leaves no
  // file behind either.
  fs::remove(file);
  return {status, out.str(), err.str()};
}

bool mentions(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(BotStep, WinsEveryFixtureCourseWithEitherSchemeAndTheScenarioGoesOn) {
  // The rings courses must have counted three rings and the others must show the completion panel,
  // so a bot that merely claimed a win would be caught.
  struct Case {
    const char* scene;
    const char* scheme;
    const char* after;  // an expectation that only a real finish meets
  } cases[] = {
      {"rings", "manual", R"({"GameManager.intcountrings": 3})"},
      {"rings", "auto", R"({"GameManager.intcountrings": 3})"},
      {"crossing", "manual", R"({"/HudCanvas/LevelComplete.active": true})"},
      {"crossing", "auto", R"({"/HudCanvas/LevelComplete.active": true})"},
      {"open", "manual", R"({"/HudCanvas/LevelComplete.active": true})"},
      {"open", "auto", R"({"/HudCanvas/LevelComplete.active": true})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.scheme);
    // The store asks for the other scheme: the autopilot takes up its own through the switch.
    const std::string store = std::string(R"({"tutorialend": 3, "controls": )") +
                              (std::string(c.scheme) == "auto" ? "1" : "0") + "}";
    // The first expectation checks that the switch really happened: an automatic run starts with
    // controls at 1 in the store and must end with 0, and a manual run the other way round. The
    // second is the course's own proof of a finish.
    Printed r = runSteps(c.scene, store,
                         std::string(R"([{"bot": ")") + c.scheme + R"(", "within": 60},
                              {"expect": {"GameManager.LevelClearAd": false,
                                          "store.controls": )" +
                             (std::string(c.scheme) == "auto" ? "0" : "1") + R"(}},
                              {"expect": )" +
                             c.after + "}]");
    EXPECT_EQ(r.status, 0) << r.err << r.out;
    // The first line of the output is the bot step's report. Only that line is parsed, because the
    // whole output need not be one JSON value.
    nlohmann::json line = nlohmann::json::parse(r.out.substr(0, r.out.find('\n')));
    EXPECT_EQ(line["bot"]["result"], "won");
    EXPECT_EQ(line["bot"]["scheme"], c.scheme);
    EXPECT_EQ(line["bot"]["place"], 1);
    // The fixture courses are meant to be driven cleanly, so even one hit means the steering has
    // got worse although the level was won.
    EXPECT_EQ(line["bot"]["hitsUsed"], 0);
  }
}

TEST(BotStep, TheTutorialRacesOfTheFirstManualStartsAreWonToo) {
  // 0: the first form (alternate strokes); 1 and 2: the second, which creeps once the turning
  // lesson starts and stretches the clock.
  for (int taught : {0, 1, 2}) {
    // The other winning tests store 3 to be past the lessons; these lower counts bring them on.
    // The limit is 120 seconds, twice that of the ordinary runs, to leave room for the slower
    // tutorial races.
    Printed r =
        runSteps("rings", R"({"controls": 1, "tutorialend": )" + std::to_string(taught) + "}",
                 R"([{"bot": "manual", "within": 120},
                               {"expect": {"GameManager.booltuttext": true, "GameManager.intcountrings": 3}}])");
    // The count is printed with the failure, since the three rounds share this line and would
    // otherwise look the same.
    EXPECT_EQ(r.status, 0) << taught << ": " << r.err << r.out;
  }
}

TEST(BotStep, ANoviceTakesItsSeedAndPlaysTheCourseThroughToo) {
  // The seed is fixed so that the test replays the same novice each time instead of depending on a
  // random one.
  Printed r = runSteps("open", R"({"tutorialend": 3, "controls": 0})",
                       R"([{"bot": "auto", "skill": "novice", "seed": 7, "within": 60},
                           {"expect": {"GameManager.LevelClearAd": false}}])");
  // A level that is not won gives the scenario status 1, so status 0 here means the novice won.
  EXPECT_EQ(r.status, 0) << r.err << r.out;
  nlohmann::json line = nlohmann::json::parse(r.out.substr(0, r.out.find('\n')));
  EXPECT_EQ(line["bot"]["skill"], "novice");
  // The seed comes back in the report, so a run can be repeated from its output alone.
  EXPECT_EQ(line["bot"]["seed"], 7);
}

TEST(BotStep, ALevelNotWonFailsTheScenarioSayingWhyWhenAndWhere) {
  // The first two cases cut the level's clock to 2 seconds, far below the 30 the bot may use, so
  // the level itself fails. The third leaves the clock alone and allows the bot 1 second, so the
  // bot's limit ends the run with no outcome. The frame before each "set" lets the components
  // start first, so their start cannot overwrite the new clock.
  struct Case {
    const char* store;
    const char* steps;
    std::vector<std::string> said;
  } cases[] = {
      {R"({"controls": 1})",
       R"([{"frames": 1}, {"set": {"GameManager.timer": 2}}, {"bot": "manual", "within": 30}])",
       {"crossing (manual): failed after 2.0 s: the clock ran out; the boat was at (",
        "steering for the current point /Current/"}},
      // With videos on offer the time-out asks first; the autopilot says no.
      {R"({"controls": 0, "playerAdsChecker": 1})",
       R"([{"frames": 1}, {"set": {"GameManager.timer": 2}}, {"bot": "auto", "within": 30}])",
       {"crossing (auto): failed after 2.0 s: the clock ran out (more time declined)"}},
      {R"({"controls": 0})",
       R"([{"bot": "auto", "within": 1}])",
       {"crossing (auto): not done after 1.0 s: no outcome within the 1 s given; the boat was at "
        "("}},
  };
  for (const Case& c : cases) {
    Printed r = runSteps("crossing", c.store, c.steps);
    // The steps are well formed and do run, so the status is 1 and not the 2 of a refused
    // scenario.
    EXPECT_EQ(r.status, 1) << r.err;
    // The message is checked in pieces because the boat's coordinates stand between them and are
    // not fixed.
    for (const std::string& part : c.said) EXPECT_TRUE(mentions(r.err, part)) << r.err;
    // The report line is written for a lost level too, so a reader of the output still gets its
    // result.
    EXPECT_TRUE(mentions(r.out, R"("result":)")) << r.out;
  }
}

// With the hit count set to 0, the call to boat.hits brings up the rescue panel, and the
// expectation confirms that it is open before the bot takes over. The bot therefore meets the
// offer at once, declines it and reports the failure after 0.0 s.
TEST(BotStep, TheRescueOfferIsDeclinedAndTheHitsUsedUpFailTheLevel) {
  // The game's own HUD, whose hits panel the boat wires up itself.
  Printed r = runSteps("race_01", R"({"controls": 0, "playerAdsChecker": 1})",
                       R"([{"frames": 1}, {"set": {"boat.counthits": 0}}, {"call": "boat.hits"},
                           {"expect": {"/HudCanvas/Reward Panel hits.active": true}},
                           {"bot": "auto", "within": 10}])",
                       RP_CONTENT_DIR);
  // Checked apart from the message, so a scenario that stopped for another reason, such as the
  // panel not opening, is told apart by the text below.
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(mentions(r.err, "race_01 (auto): failed after 0.0 s: out of hits (rescue declined)"))
      << r.err;
}

TEST(BotStep, AMalformedBotStepIsRefusedBeforeAnythingRuns) {
  // The cases cover a wrong scheme, a missing and a negative time limit, an unknown key, a wrong
  // skill and a negative seed.
  struct Case {
    const char* step;
    const char* said;
  } cases[] = {
      {R"({"bot": "sideways", "within": 5})", R"("bot" takes "manual" or "auto")"},
      {R"({"bot": "auto"})", R"("bot" needs "within": seconds)"},
      {R"({"bot": "auto", "within": -1})", R"("bot" needs "within": seconds)"},
      {R"({"bot": "auto", "within": 5, "speed": 2})", R"(unknown key "speed" in a "bot" step)"},
      {R"({"bot": "auto", "within": 5, "skill": "pro"})", R"("skill" takes "expert" or "novice")"},
      {R"({"bot": "auto", "within": 5, "seed": -1})", R"("seed" takes a whole number from 0)"},
  };
  for (const Case& c : cases) {
    // The bot step is the only one in the list, so the message must name it as step 1: counting
    // starts from one.
    Printed r = runSteps("open", "{}", std::string("[") + c.step + "]");
    // Status 2 sets a badly written scenario apart from one that ran and failed.
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(mentions(r.err, "step 1: ")) << r.err;
    EXPECT_TRUE(mentions(r.err, c.said)) << r.err;
  }
}

TEST(BotStep, ASceneWithoutARaceControllerIsNoLevelToPlay) {
  // The step itself is well formed and the scene loads, so the lack of a controller only shows
  // once the step runs. That makes it a failed scenario with status 1 and not a refused one.
  Printed r = runSteps("menu", "{}", R"([{"bot": "manual", "within": 2}])");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(mentions(r.err, "no race controller")) << r.err;
}

}  // namespace
}  // namespace rp
