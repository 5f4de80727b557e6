// The boat's contacts: the hit budget and its cool-down, the rescue offer, the drift gate and the
// course's trigger volumes.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/paddling/player.h"
#include "game/racecontrol/store_keys.h"
#include "tests/game/game_level.h"

namespace rp {
namespace {

// Most tests hand the boat a contact they made themselves, which gives exact control over speed,
// tag and timing without waiting for physics. start must run first, since it fills the pointers
// that the helpers use.
class BoatContacts : public ::testing::Test {
 protected:
  void start(bool offers = false, const std::string& scene = "open_water") {
    // The offer switch is stored before the scene loads, so it is already in place when the
    // components start.
    if (offers) level.rt().store().setInt(keys::PlayerAdsChecker, 1);
    ASSERT_TRUE(level.load(scene));
    // Components start on the first frame, so the boat's fields are only read after it.
    level.frames(1);
    b = level.playerBoat();
    gm = level.manager();
    ASSERT_NE(b, nullptr);
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(b->rewardpanelHits, nullptr);
    // The boat gets a fresh audio source, so that its play count holds the hit sounds of this test
    // alone.
    b->Tavrohit = &b->gameObject().addComponent<AudioSource>();
  }
  // A contact with a solid thing while the boat moves at `speed`.
  void bump(float speed, const std::string& tag = "Untagged") {
    // The speed goes into the body's velocity and, reversed, into the contact's relative velocity,
    // so the two agree as they would for a wall that stands still.
    b->rbody->velocity = Vec3(0, 0, speed);
    Contact c;
    c.other = &wall();
    c.otherTag = tag;
    c.relativeVelocity = Vec3(0, 0, -speed);
    b->onCollisionEnter(c);
  }
  GameObject& wall() {
    // The wall is made on first use and shared by later bumps. It has no collider, so it cannot
    // cause contacts of its own.
    if (!wall_) wall_ = &level.rt().createObject("Wall");
    return *wall_;
  }
  std::string shown() const { return b->HitsText ? b->HitsText->text : "(none)"; }
  float timeScale() { return level.rt().time().timeScale(); }
  bool failed() const { return gm->LevelFailedPanel->activeSelf(); }
  bool offerShown() const { return b->rewardpanelHits->activeSelf(); }
  int hitSounds() const { return b->Tavrohit->playCount; }

  testing::GameLevel level;
  boat* b = nullptr;
  GameManager* gm = nullptr;
  GameObject* wall_ = nullptr;
};

TEST_F(BoatContacts, FiveHitsCountDownToZeroAndTheSixthFailsWithoutOffers) {
  start();
  EXPECT_EQ(shown(), "5");
  for (const char* expected : {"4", "3", "2", "1", "0"}) {
    bump(3);
    EXPECT_EQ(shown(), expected);
    // 0.6 s is longer than the half-second cool-down, so each bump counts.
    level.seconds(0.6f);
  }
  EXPECT_FALSE(failed());
  // The budget is already 0 here. Reaching 0 does not fail the race; the next counted hit does.
  bump(3);
  EXPECT_TRUE(failed());
  EXPECT_FALSE(offerShown());
  EXPECT_FLOAT_EQ(timeScale(), 0);
  EXPECT_EQ(hitSounds(), 6);
}

TEST_F(BoatContacts, WithOffersTheSixthHitPausesBehindTheRescuePanel) {
  start(true);
  for (int i = 0; i < 5; ++i) {
    bump(3);
    level.seconds(0.6f);
  }
  bump(3);
  EXPECT_TRUE(offerShown());
  EXPECT_FALSE(failed());
  EXPECT_FLOAT_EQ(timeScale(), 0);
}

TEST_F(BoatContacts, TwoContactsInsideHalfASecondCountOnceButBothSound) {
  start();
  bump(3);
  level.seconds(0.3f);
  bump(3);
  EXPECT_EQ(shown(), "4");
  EXPECT_EQ(hitSounds(), 2);
  // This makes 0.6 s since the counted hit but only 0.3 s since the ignored one. The third bump
  // counts, so an ignored contact must not restart the cool-down.
  level.seconds(0.3f);
  bump(3);
  EXPECT_EQ(shown(), "3");
}

TEST_F(BoatContacts, AContactAtExactlyTheHitSpeedCostsNothingButClosesTheDriftGate) {
  start();
  b->canmoveplayerA = true;
  // The limit itself is not a hit: the speed has to be above 1. The contact still closes the drift
  // gate, which does not depend on speed.
  bump(1.0f);
  EXPECT_EQ(b->counthits, 5);
  EXPECT_EQ(hitSounds(), 0);
  EXPECT_FALSE(b->canmoveplayerA);
}

TEST_F(BoatContacts, IgnoredObjectsHaveNoEffectAtAll) {
  start();
  b->canmoveplayerA = true;
  bump(5, "ignore");
  Contact ignored;
  ignored.otherTag = "ignore";
  // The stay handler is called as well, because an ignored object resting against the boat must
  // not close the gate either.
  b->onCollisionStay(ignored);
  EXPECT_EQ(b->counthits, 5);
  EXPECT_EQ(hitSounds(), 0);
  EXPECT_TRUE(b->canmoveplayerA);
}

TEST_F(BoatContacts, ATutorialRaceNeverCostsAHit) {
  start();
  gm->booltuttext = true;
  // Eight spaced hits are more than the five of the budget, so an ordinary race would have failed
  // by now.
  for (int i = 0; i < 8; ++i) {
    bump(4);
    level.seconds(0.6f);
  }
  EXPECT_EQ(b->counthits, 5);
  EXPECT_FALSE(failed());
}

// The rescue comes once a race: after it the budget counts 3 down to 0 again and the next hit
// fails the race with the panel out of sight.
TEST_F(BoatContacts, AGrantedRescueGivesThreeHitsAndNoSecondOffer) {
  start(true);
  // Setting the budget to 0 makes the next bump the one that raises the offer.
  b->counthits = 0;
  bump(3);
  ASSERT_TRUE(offerShown());
  // The test fires the listener that was added last, as a press of the button would, so the wiring
  // is covered along with the handler.
  b->BtnYes->getComponent<Button>()->onClick.back().fire();
  EXPECT_EQ(level.rt().store().getInt(keys::RewardAdCallDB), 1);
  EXPECT_EQ(gm->rewardcounter, 2);
  level.frames(3);
  EXPECT_TRUE(offerShown());  // still waiting for the video
  // The test plays the part of the video here. The boat notices the stored value on its next
  // frame, even though game time is stopped, and then grants the hits, hides the panel and starts
  // the clock again.
  level.rt().store().setInt(keys::RewardWacthed, 1);
  level.frames(1);
  EXPECT_EQ(shown(), "3");
  EXPECT_FALSE(offerShown());
  EXPECT_TRUE(b->bolOncereward);
  EXPECT_FLOAT_EQ(timeScale(), 1);
  for (const char* expected : {"2", "1", "0"}) {
    // The wait comes before the bump, so that the cool-down of the hit before it, including the
    // one that raised the offer, is over.
    level.seconds(0.6f);
    bump(3);
    EXPECT_EQ(shown(), expected);
  }
  level.seconds(0.6f);
  bump(3);
  EXPECT_TRUE(failed());
  EXPECT_FALSE(offerShown());
}

TEST_F(BoatContacts, DecliningTheRescueFailsAtOnceAndHidesThePanel) {
  start(true);
  b->counthits = 0;
  bump(3);
  b->BtnNo->getComponent<Button>()->onClick.back().fire();
  EXPECT_TRUE(failed());
  EXPECT_FALSE(offerShown());
}

TEST_F(BoatContacts, AcceptingWithOffersOffAsksForNothing) {
  start();
  // The handler is called directly, as no panel is shown without offers. It must neither request a
  // video nor touch the counter.
  b->rewardYES_Onclick();
  EXPECT_EQ(level.rt().store().getInt(keys::RewardAdCallDB), 0);
  EXPECT_EQ(gm->rewardcounter, 0);
}

TEST_F(BoatContacts, AHitWithTheFailurePanelUpStillPausesButShowsNoOffer) {
  start(true);
  b->counthits = 0;
  // The race has already failed, so an offer on top of the failure panel would make no sense; the
  // pause is kept all the same.
  gm->LevelFailedPanel->setActive(true);
  bump(3);
  EXPECT_FALSE(offerShown());
  EXPECT_FLOAT_EQ(timeScale(), 0);
}

// The physics step has already stopped a boat that rams a wall head-on when the contact is
// reported; the speed the two met at still counts the hit.
TEST_F(BoatContacts, AHeadOnCrashIntoAWallCostsAHit) {
  start();
  Transform& at = b->transform();
  GameObject& rock = level.rt().createObject("Rock");
  // The rock's centre is 4 units ahead and the boat starts at 8 units a second, so the crash comes
  // within about half a second. This contact comes from the physics step, not from bump.
  rock.transform().setPosition(at.position() + at.forward() * 4.0f);
  rock.addComponent<BoxCollider>().size = Vec3(6, 3, 1);
  b->rbody->velocity = at.forward() * 8.0f;
  level.seconds(1);
  EXPECT_EQ(b->counthits, 4);
  EXPECT_EQ(hitSounds(), 1);
}

TEST_F(BoatContacts, LeavingAnyVolumeOrContactReopensTheDriftGateASecondLater) {
  start();
  // Both exits must behave alike: the gate is still closed after 0.9 s and open after 1.1 s. The
  // ring tag shows that the exit needs no special tag.
  for (bool trigger : {true, false}) {
    b->canmoveplayerA = false;
    Contact ring;
    ring.otherTag = "ring";
    if (trigger) {
      b->onTriggerExit(ring);
    } else {
      b->onCollisionExit(ring);
    }
    level.seconds(0.9f);
    EXPECT_FALSE(b->canmoveplayerA) << trigger;
    level.seconds(0.2f);
    EXPECT_TRUE(b->canmoveplayerA) << trigger;
  }
}

TEST_F(BoatContacts, StopVolumesHoldTheDriftGateShutWhileInside) {
  start();
  Contact stop;
  stop.otherTag = "stopplayer";
  b->canmoveplayerA = true;
  b->onTriggerEnter(stop);
  EXPECT_FALSE(b->canmoveplayerA);
  // The gate is opened again by hand, so only the stay handler can have closed it at the end.
  b->canmoveplayerA = true;
  b->onTriggerStay(stop);
  EXPECT_FALSE(b->canmoveplayerA);
}

TEST_F(BoatContacts, TargetBandsMoveTheRiverTargetOntoTheirPoints) {
  start(false, "free_river");
  struct Band {
    const char* tag;
    const char* point;
  };
  // The numbers in the tags and the points do not match: the plain tag leads to T1, the one ending
  // in 1 to T2 and the one ending in 2 to T3.
  for (Band band : {Band{"targettriger", "/Course/T1"}, Band{"targettriger2", "/Course/T3"},
                    Band{"targettriger1", "/Course/T2"}}) {
    Contact c;
    c.otherTag = band.tag;
    b->onTriggerEnter(c);
    EXPECT_EQ(b->Target->transform().position(),
              level.rt().find(band.point)->transform().position())
        << band.tag;
  }
}

TEST_F(BoatContacts, ARingAdvancesTheRingsAndPlaysTheCheckpointSound) {
  start(false, "race");
  // The sound is set here because start replaces only the hit sound.
  b->CheckpointSound = &b->gameObject().addComponent<AudioSource>();
  Contact c;
  c.otherTag = "ring";
  b->onTriggerEnter(c);
  EXPECT_EQ(gm->intcountrings, 1);
  EXPECT_TRUE(level.rt().find("/Rings/Ring1")->activeSelf());
  EXPECT_EQ(b->CheckpointSound->playCount, 1);
}

}  // namespace
}  // namespace rp
