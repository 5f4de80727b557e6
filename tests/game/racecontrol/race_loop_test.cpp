// The race loop: the clock and its display, the time-out offer and the rewarded result, the
// speed bar and the camera views.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/follow_camera.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/racecontrol/store_keys.h"
#include "tests/game/game_level.h"

namespace rp {
namespace {

// Puts the clock, the speed or a stored result where a case needs it, runs a frame, and checks
// what the manager made of it. The advert count given to start() decides whether a time-out opens
// the offer or fails the level at once. A video's result comes in through the RewardWacthed key: 1
// grants the reward, 2 fails the level, and the manager sets it back to 0 once handled. The
// manager's rewardcounter tells which offer a result belongs to, 1 for the clock and 2 for the
// hits.
class RaceLoop : public ::testing::Test {
 protected:
  void start(int adverts = 0) {
    // Written on every start, 0 included, and before the load, so the level's start-up already
    // finds it.
    level.rt().store().setInt(keys::PlayerAdsChecker, adverts);
    ASSERT_TRUE(level.load("open_water"));
    level.frames(1);
    gm = level.manager();
    b = level.playerBoat();
    ASSERT_NE(b, nullptr);
  }
  SettingsStore& store() { return level.rt().store(); }
  float scale() { return level.rt().time().timeScale(); }

  testing::GameLevel level;
  GameManager* gm = nullptr;
  boat* b = nullptr;
};

TEST_F(RaceLoop, TheClockShowsWholeMinutesAndSeconds) {
  struct Case {
    float timer;
    const char* shown;
  };
  // Fractions are cut, not rounded: 75.4 s is one minute and 15 s, and 9.5 s shows as 9. A clock
  // below zero shows as 00:00, not as a negative time.
  for (Case c : {Case{75.4f, "01:15"}, Case{9.5f, "00:09"}, Case{-0.5f, "00:00"}}) {
    testing::GameLevel fresh;
    ASSERT_TRUE(fresh.load("open_water"));
    fresh.frames(1);
    GameManager& m = *fresh.manager();
    m.timer = c.timer;
    fresh.frames(1);
    EXPECT_EQ(m.TimeShow->text, c.shown) << c.timer;
  }
}

TEST_F(RaceLoop, AStoppedClockNeverMovesButStillTimesOut) {
  start();
  gm->booltimestart = false;
  gm->timer = 12.5f;
  level.seconds(1);
  EXPECT_FLOAT_EQ(gm->timer, 12.5f);
  // The time-out check does not depend on booltimestart: a clock at 0 fails the level on the next
  // frame even though it is not running.
  gm->timer = 0;
  level.frames(1);
  EXPECT_TRUE(gm->LevelFailedPanel->activeSelf());
}

TEST_F(RaceLoop, WithoutAdvertsATimeOutFailsAtOnceAndAcceptingDoesNothing) {
  start(0);
  // No offer is open and there are no adverts, so accepting must not ask for a video.
  gm->rewardYES_Onclick();
  EXPECT_EQ(store().getInt(keys::RewardAdCallDB), 0);
  // Less than one frame's worth of time, so the next frame runs the clock out.
  gm->timer = 0.001f;
  level.frames(1);
  EXPECT_TRUE(gm->LevelFailedPanel->activeSelf());
  EXPECT_FALSE(gm->rewardpanel->activeSelf());
  EXPECT_FLOAT_EQ(scale(), 0);
}

TEST_F(RaceLoop, TheTimeOutOfferOpensGrantsFortySecondsOnceThenFails) {
  start(1);
  gm->timer = 0.001f;
  level.frames(1);
  EXPECT_TRUE(gm->rewardpanel->activeSelf());
  EXPECT_TRUE(gm->rewardbool);
  EXPECT_FLOAT_EQ(scale(), 0);
  level.frames(3);  // the open offer waits
  // The clock is still run out during these frames, so a check of the clock alone would have
  // failed the level by now.
  EXPECT_FALSE(gm->LevelFailedPanel->activeSelf());

  gm->rewardYES_Onclick();
  EXPECT_EQ(store().getInt(keys::RewardAdCallDB), 1);
  EXPECT_EQ(gm->rewardcounter, 1);
  // Plays the part of the finished video; the manager picks the result up on its next frame.
  store().setInt(keys::RewardWacthed, 1);
  level.frames(1);
  // The tolerance leaves room for a frame's worth of time coming off the new 40 seconds.
  EXPECT_NEAR(gm->timer, 40, 0.05);
  EXPECT_FALSE(gm->rewardpanel->activeSelf());
  EXPECT_TRUE(gm->timerewardOnce);
  EXPECT_FALSE(gm->rewardbool);
  EXPECT_FLOAT_EQ(scale(), 1);
  // The result is used up, so a later frame cannot grant the same video again.
  EXPECT_EQ(store().getInt(keys::RewardWacthed), 0);

  // The advert count is still 1, but the offer has been spent, so this second time-out goes
  // straight to failure.
  gm->timer = 0.001f;
  level.frames(1);
  EXPECT_FALSE(gm->rewardpanel->activeSelf());
  EXPECT_TRUE(gm->LevelFailedPanel->activeSelf());
}

TEST_F(RaceLoop, DecliningTheOfferFailsTheLevelAndClosesIt) {
  start(1);
  gm->timer = 0.001f;
  level.frames(1);
  gm->rewardNO_Onclick();
  EXPECT_TRUE(gm->LevelFailedPanel->activeSelf());
  EXPECT_FALSE(gm->rewardpanel->activeSelf());
}

TEST_F(RaceLoop, AFailedVideoFailsTheLevelInPlaceOfTheOffer) {
  start(1);
  gm->timer = 0.001f;
  level.frames(1);
  gm->rewardYES_Onclick();
  // The result for a failed video. It is cleared like a success, but the level ends instead of
  // going back to the offer.
  store().setInt(keys::RewardWacthed, 2);
  level.frames(1);
  EXPECT_TRUE(gm->LevelFailedPanel->activeSelf());
  EXPECT_FALSE(gm->rewardpanel->activeSelf());
  EXPECT_EQ(store().getInt(keys::RewardWacthed), 0);
}

TEST_F(RaceLoop, AWatchedVideoForTheHitsOfferRestoresThreeHitsAndLeavesTheClock) {
  start(1);
  b->counthits = 0;
  // Lends the boat the rate prompt as its hits panel, so that there is an open object for the
  // reward to close.
  b->rewardpanelHits = level.rt().find("/HudCanvas/RateUs");
  b->rewardpanelHits->setActive(true);
  // Sends the result to the hits offer; with 1, as after accepting the time-out offer, it would go
  // to the clock.
  gm->rewardcounter = 2;
  gm->timer = 30;
  // The game is stopped as it would be behind an open offer. No game time passes in the frame
  // below, so the clock can be compared with exactly 30.
  level.rt().time().setTimeScale(0);
  store().setInt(keys::RewardWacthed, 1);
  level.frames(1);
  EXPECT_EQ(b->counthits, 3);
  EXPECT_EQ(b->HitsText->text, "3");
  EXPECT_FALSE(b->rewardpanelHits->activeSelf());
  EXPECT_TRUE(b->bolOncereward);
  EXPECT_FLOAT_EQ(gm->timer, 30);
  EXPECT_FLOAT_EQ(scale(), 1);
}

TEST_F(RaceLoop, TheSpeedBarColourNamesItsBandAndKeepsItOnTheEdges) {
  start();
  b->setEnabled(false);  // hold the measured speed where the case puts it
  Image* fill = level.rt().find("/HudCanvas/SpeedBar/Fill Area/Fill")->getComponent<Image>();
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, green{0, 1, 0, 1};
  struct Case {
    float speed;
    Color colour;
    const char* number;
  };
  // The order matters. Below 5 is red, between 5 and 10 blue, above 10 green, and exactly 5 or 10
  // leaves the colour as it was: 5 is red after 4.9 but green after 10.1. The number drops the
  // fraction, so 10.1 reads 10.
  for (Case c : {Case{4.9f, red, "4"}, Case{5, red, "5"}, Case{7, blue, "7"}, Case{10, blue, "10"},
                 Case{10.1f, green, "10"}, Case{5, green, "5"}}) {
    b->rbodyvalue = c.speed;
    level.frames(1);
    EXPECT_EQ(fill->color, c.colour) << c.speed;
    EXPECT_EQ(gm->speedtext->text, c.number) << c.speed;
    EXPECT_FLOAT_EQ(gm->speedmeterslidr->value(), c.speed);
  }
  // A tutorial run shows the number only.
  gm->booltuttext = true;
  // The last case left the bar green at 5. With a speed of 2 only the number follows; colour and
  // slider keep those old values.
  b->rbodyvalue = 2;
  level.frames(1);
  EXPECT_EQ(gm->speedtext->text, "2");
  EXPECT_EQ(fill->color, green);
  EXPECT_FLOAT_EQ(gm->speedmeterslidr->value(), 5);
}

TEST_F(RaceLoop, TheCameraButtonCyclesChaseFrontMountBackMount) {
  start();
  GameObject* camera = gm->Camera;
  auto* chase = camera->getComponent<FollowCamera>();
  gm->camerachng();
  // The chase script has to be off while the camera sits on a mount, or it would go on steering
  // the camera itself.
  EXPECT_FALSE(chase->enabled());
  EXPECT_EQ(camera->parent(), gm->frontCamPosition);
  EXPECT_EQ(camera->transform().localPosition(), Vec3(0));
  gm->camerachng();
  EXPECT_EQ(camera->parent(), gm->BackCamPosition);
  EXPECT_EQ(camera->transform().localPosition(), Vec3(0));
  gm->camerachng();
  EXPECT_EQ(camera->parent(), nullptr);
  EXPECT_TRUE(chase->enabled());
  // Three presses make a full round, so the counter is back where it began.
  EXPECT_EQ(gm->cmrachngcounter, 0);
}

TEST_F(RaceLoop, TheSplashTriggersRideOnTheirAnchors) {
  start();
  b->transform().setPosition({3, 0, 7});
  level.frames(1);
  const Vec3 left = gm->leftsplash->transform().position();
  EXPECT_EQ(gm->leftsplashcube->transform().position(), left);
  EXPECT_EQ(gm->rightsplashcube->transform().position(), gm->rightsplash->transform().position());
}

TEST_F(RaceLoop, TheRollResetActsOnlyPastFifteenDegrees) {
  start();
  gm->ZPosition = 2;
  for (float roll : {15.0f, 16.0f}) {
    // Set on each pass, since the reset in one pass would otherwise leak into the next.
    b->transform().setEulerAngles({0, 30, 10});
    // The decision rests on this field, not on the boat's actual roll of 10. At 15 the roll stays
    // 10; at 16 it becomes ZPosition, 2. The heading of 30 survives both.
    b->resultangleZ = roll;
    gm->checkZAxis();
    EXPECT_NEAR(b->transform().eulerAngles().z, roll > 15 ? 2 : 10, 1e-3) << roll;
    EXPECT_NEAR(b->transform().eulerAngles().y, 30, 1e-3);
  }
}

}  // namespace
}  // namespace rp
