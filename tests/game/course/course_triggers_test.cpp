// Finish lines and the course's volumes: the race ranking and its titles, the plain finish, the
// opponents' volumes, the hazard and the crane.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/ui/text.h"
#include "game/course/crane_trigger.h"
#include "game/course/destroy_ai_ship.h"
#include "game/course/plain_finish.h"
#include "game/course/race_finish.h"
#include "game/course/water_ai_traffic.h"
#include "game/course/waterturbinfailed.h"
#include "tests/game/game_level.h"

namespace rp {
namespace {

// Drives the finish, opponent, hazard and crane triggers in a loaded "race" level by calling their
// onTriggerEnter with hand-made contacts, so no boat has to sail anywhere. The outcome is read
// back from the game manager's two result panels, the title text and the scripts' own fields.
// SetUp must have loaded the level and found the manager before a helper is used, since the finish
// lines and the panel checks go through it.
class CourseTriggers : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(level.load("race"));
    level.frames(1);
    gm = level.manager();
    ASSERT_NE(gm, nullptr);
  }
  // The finish is created in code, so the manager and title that the script works with are set
  // here by hand.
  finishscript& raceFinish() {
    GameObject& line = level.rt().createObject("Finish");
    auto& f = line.addComponent<finishscript>();
    f.gamemanagerscript = gm;
    f.finishTitle = level.rt().find("/HudCanvas/FinishTitle")->getComponent<Text>();
    return f;
  }
  GameObject& boatObject(const char* name, const char* tag, GameObject* parent = nullptr) {
    GameObject& o = level.rt().createObject(name, parent);
    o.setTag(tag);
    return o;
  }
  // The collider `part` of the boat whose rigid body sits on `body` enters.
  static Contact enters(GameObject& part, GameObject* body = nullptr) {
    Contact c;
    c.other = &part;
    // A collider given without a body stands for a boat whose collider and rigid body share one
    // object.
    c.otherBody = body ? body : &part;
    // The tag is the collider's own and not the body's, so a child collider needs the boat's tag
    // itself to be taken for that boat.
    c.otherTag = part.tag();
    return c;
  }
  // Carries a tag and no object, which is enough for the scripts that decide by the tag alone.
  static Contact volume(const char* tag) {
    Contact c;
    c.otherTag = tag;
    return c;
  }
  bool won() const { return gm->LevelCompletePanel->activeSelf(); }
  bool lost() const { return gm->LevelFailedPanel->activeSelf(); }
  std::string title() {
    return level.rt().find("/HudCanvas/FinishTitle")->getComponent<Text>()->text;
  }

  testing::GameLevel level;
  GameManager* gm = nullptr;
};

TEST_F(CourseTriggers, ThePlayersPlaceAtTheFinishDecidesTheRaceAndTitle) {
  struct Case {
    int ahead;
    bool win;
    const char* title;
  };
  // The number of rivals already in fixes the player's place. With two ahead the player is third,
  // the list holds three boats and the title reads YOU LOSE; with three ahead the race is still
  // lost, but the title is empty.
  for (Case c : {Case{0, true, "YOU WIN"}, Case{1, false, "YOU LOSE"}, Case{2, false, "YOU LOSE"},
                 Case{3, false, ""}}) {
    // Loads the level again for each case, so that a panel or title left by the case before can't
    // decide this one.
    SetUp();
    finishscript& finish = raceFinish();
    // Each pass creates a new object under the same name, so the rivals count as separate boats.
    for (int i = 0; i < c.ahead; ++i) finish.onTriggerEnter(enters(boatObject("Rival", "aiboat")));
    EXPECT_FALSE(won() || lost()) << c.ahead;  // an opponent's arrival never ends the race
    finish.onTriggerEnter(enters(level.playerBoat()->gameObject()));
    EXPECT_EQ(won(), c.win) << c.ahead;
    EXPECT_EQ(lost(), !c.win) << c.ahead;
    EXPECT_EQ(title(), c.title) << c.ahead;
    EXPECT_EQ(finish.Aishipslist.size(), size_t(c.ahead + 1));
  }
}

TEST_F(CourseTriggers, AnOpponentCrossingTwiceCountsOnce) {
  finishscript& finish = raceFinish();
  GameObject& rival = boatObject("Rival", "aiboat");
  finish.onTriggerEnter(enters(rival));
  finish.onTriggerEnter(enters(rival));
  finish.onTriggerEnter(enters(level.playerBoat()->gameObject()));
  EXPECT_TRUE(lost());
  EXPECT_EQ(title(), "YOU LOSE");
  // The size is what proves the point: a rival counted twice would put the player third, and the
  // panel and title would look the same.
  EXPECT_EQ(finish.Aishipslist.size(), 2u);
}

// Whichever of a boat's colliders reaches the line first, the boat is counted once, by its body.
TEST_F(CourseTriggers, APlayerWhoseChildColliderCrossesFirstStillWins) {
  finishscript& finish = raceFinish();
  GameObject& hull = level.playerBoat()->gameObject();
  GameObject& paddle = boatObject("PaddleCollider", "player", &hull);
  // The paddle's contact names the hull as its body. Counting by collider would list the player
  // twice, once for the paddle and once for the hull.
  finish.onTriggerEnter(enters(paddle, &hull));
  finish.onTriggerEnter(enters(hull));
  EXPECT_TRUE(won());
  EXPECT_FALSE(lost());
  EXPECT_EQ(title(), "YOU WIN");
  ASSERT_EQ(finish.Aishipslist.size(), 1u);
  EXPECT_EQ(finish.Aishipslist[0], &hull);
}

TEST_F(CourseTriggers, OtherThingsCrossingTheFinishAreIgnored) {
  finishscript& finish = raceFinish();
  finish.finishTitle = nullptr;
  finish.onTriggerEnter(enters(boatObject("Log", "Untagged")));
  EXPECT_TRUE(finish.Aishipslist.empty());
  finish.onTriggerEnter(enters(level.playerBoat()->gameObject()));
  EXPECT_TRUE(won());  // no title set: the outcome still runs
}

TEST_F(CourseTriggers, ThePlainFinishCompletesForThePlayerOnly) {
  auto& finish = level.rt().createObject("Finish").addComponent<finishScript>();
  finish.gamemanagerScript = gm;
  finish.onTriggerEnter(volume("aiboat"));
  EXPECT_FALSE(won());
  finish.onTriggerEnter(volume("player"));
  EXPECT_TRUE(won());
}

// Adds an opponent boat to the level, with its driver and wrecker on the ship and its animator on
// a child object. The frame at the end of SetUp lets the scripts start, after which the wrecker
// holds the manager without being handed it. The tests then send it tagged volumes and watch the
// driver, the animator and the manager.
class OpponentVolumes : public CourseTriggers {
 protected:
  void SetUp() override {
    CourseTriggers::SetUp();
    GameObject& ship = boatObject("Ship", "aiboat");
    driver = &ship.addComponent<WaterAITraffic>();
    GameObject& rig = level.rt().createObject("Rig", &ship);
    animation = &rig.addComponent<Animator>();
    wrecker = &ship.addComponent<destroyAIship>();
    level.frames(1);
  }
  WaterAITraffic* driver = nullptr;
  Animator* animation = nullptr;
  destroyAIship* wrecker = nullptr;
};

// Retiring switches off the driver on the ship and the animator on its child, and does not count
// as a lost race.
TEST_F(OpponentVolumes, AStopVolumeRetiresTheBoatAndItsAnimation) {
  EXPECT_EQ(wrecker->gamemanagerScript, gm);
  wrecker->onTriggerEnter(volume("stopShip"));
  EXPECT_FALSE(driver->enabled());
  EXPECT_FALSE(animation->enabled());
  EXPECT_FALSE(lost());
}

// One ring brings the count to 1 and leaves AiRing1 active, while the boat keeps driving.
TEST_F(OpponentVolumes, AnOpponentRingAdvancesTheOpponentsRings) {
  wrecker->onTriggerEnter(volume("airing"));
  EXPECT_EQ(gm->intcountAirings, 1);
  EXPECT_TRUE(level.rt().find("/AiRings/AiRing1")->activeSelf());
  EXPECT_TRUE(driver->enabled());
}

TEST_F(OpponentVolumes, AnOpponentReachingTheEndFailsTheRaceAtOnce) {
  wrecker->onTriggerEnter(volume("AiLevelfinishcube"));
  EXPECT_TRUE(lost());
  // No frame runs after the contact, so game time has to be stopped within the call itself.
  EXPECT_FLOAT_EQ(level.rt().time().timeScale(), 0);
}

TEST_F(CourseTriggers, TheHazardFailsThePlayerOnly) {
  auto& hazard = level.rt().createObject("Turbine").addComponent<waterturbinfailed>();
  // Lets the hazard start before it is touched, as nothing here hands it the manager.
  level.frames(1);
  hazard.onTriggerEnter(volume("aiboat"));
  EXPECT_FALSE(lost());
  hazard.onTriggerEnter(volume("player"));
  EXPECT_TRUE(lost());
}

// The trigger is given the crane, while the switched-off animator sits on its child, so it has to
// be found below the crane.
TEST_F(CourseTriggers, TheCraneStartsForAnOpponentAndNotForThePlayer) {
  GameObject& crane = level.rt().createObject("Crane");
  auto& arm = level.rt().createObject("Arm", &crane).addComponent<Animator>();
  arm.setEnabled(false);
  auto& trigger = level.rt().createObject("CraneVolume").addComponent<CRAICraneCrane>();
  trigger.Crane = &crane;
  trigger.onTriggerEnter(volume("player"));
  EXPECT_FALSE(arm.enabled());
  trigger.onTriggerEnter(volume("aiboat"));
  EXPECT_TRUE(arm.enabled());
}

}  // namespace
}  // namespace rp
