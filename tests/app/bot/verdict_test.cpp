// How the autopilot tells why a level was lost and where the player finished.
#include "app/bot/verdict.h"

#include <gtest/gtest.h>

#include "game/course/race_finish.h"
#include "game/course/water_ai_traffic.h"
#include "game/paddling/boat.h"
#include "tests/app/bot/bot_course.h"

namespace rp::bot {
namespace {
using rp::testing::BotCourse;

// Each case spoils a fresh course in one way and asks for the reason at once, with no frames run
// in between, so the wording has to come from the state the scene is left in.
TEST(BotVerdict, NamesTheCauseTheSceneShows) {
  struct Case {
    const char* what;
    std::function<void(BotCourse&)> lose;
    bool declined;
    const char* reason;
  } cases[] = {
      {"no hits", [](BotCourse& c) { c.manager().boatScript->counthits = 0; }, false,
       "out of hits"},
      {"no hits, offer refused", [](BotCourse& c) { c.manager().boatScript->counthits = 0; }, true,
       "out of hits (rescue declined)"},
      {"no time", [](BotCourse& c) { c.manager().timer = 0; }, false, "the clock ran out"},
      {"second home",
       [](BotCourse& c) {
         auto* finish = c.rt().findObjectOfType<finishscript>();
         // The place is the position in this list counted from 1: the turbine stands at index 0
         // and the player at index 1, which gives place 2.
         finish->Aishipslist = {c.rt().find("/Turbine"), c.manager().CurrentPlayerVehicle};
       },
       false, "reached the finish in place 2"},
      {"hazard",
       [](BotCourse& c) {
         // The obstacle test finds this scene's hazard at x 30, z 50, so the boat is put 1.5 units
         // from its middle.
         c.manager().CurrentPlayerVehicle->transform().setPosition({28.5f, 0, 50});
       },
       false, "ran into the hazard /Turbine"},
      {"opponent", [](BotCourse& c) { c.manager().AIships = {c.rt().find("/Turbine")}; }, false,
       "an opponent reached the end of the course first"},
      {"nothing to show", [](BotCourse&) {}, false, "the level failed"},
  };
  for (const Case& c : cases) {
    BotCourse course("rings");
    // The cases without hits write through boatScript, so a null one has to stop the test before
    // lose runs.
    ASSERT_NE(course.manager().boatScript, nullptr);
    c.lose(course);
    EXPECT_EQ(failureReason(course.rt(), course.manager(), c.declined), c.reason) << c.what;
  }
}

TEST(BotVerdict, ThePlaceIsTheOrderAtTheRaceFinishOrFirstAtAPlainOne) {
  BotCourse race("rings");
  EXPECT_EQ(finishPlace(race.rt(), race.manager()), 0);  // not there yet
  race.rt().findObjectOfType<finishscript>()->Aishipslist = {
      race.rt().find("/Turbine"), race.rt().find("/Rings"), race.manager().CurrentPlayerVehicle};
  EXPECT_EQ(finishPlace(race.rt(), race.manager()), 3);

  // With no race finish to hold an order, the place stays 0 until LevelComplete and is then 1.
  BotCourse plain("open");
  EXPECT_EQ(finishPlace(plain.rt(), plain.manager()), 0);
  plain.manager().LevelComplete();
  EXPECT_EQ(finishPlace(plain.rt(), plain.manager()), 1);
}

TEST(BotVerdict, TheWinningMarginIsTheNearestOpponentsTimeToTheFinishAtCruiseSpeed) {
  BotCourse race("rings");                                   // its race finish spans z 88.5 to 91.5
  EXPECT_LT(opponentsBehind(race.rt(), race.manager()), 0);  // no opponents
  struct Rival {
    Vec3 at;
    float speed;
  } rivals[] = {{{0, 0, 40}, 5}, {{10, 0, 70}, 1}, {{-5, 0, 80}, 0}};  // 9.7 s, 18.5 s, parked
  // All three ships join before the one question. Times run to the near edge of the finish: (88.5
  // - 40) / 5 = 9.7 and (88.5 - 70) / 1 = 18.5. The parked ship is the closest, 8.5 away, but at
  // speed 0 it has no arrival time and must not decide the margin.
  for (const Rival& r : rivals) {
    GameObject& ship = race.rt().createObject("Rival");
    ship.transform().setPosition(r.at);
    ship.addComponent<WaterAITraffic>().carSpeed = r.speed;
    race.manager().AIships.push_back(&ship);
  }
  EXPECT_NEAR(opponentsBehind(race.rt(), race.manager()), 9.7, 1e-3);
  BotCourse plain("open");
  // This rival has a speed, so the negative answer cannot come from an empty list or a parked
  // ship.
  GameObject& rival = plain.rt().createObject("Rival");
  rival.addComponent<WaterAITraffic>().carSpeed = 5;
  plain.manager().AIships = {&rival};
  EXPECT_LT(opponentsBehind(plain.rt(), plain.manager()), 0);  // no race finish to count to
}

}  // namespace
}  // namespace rp::bot
