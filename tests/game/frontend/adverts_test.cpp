// The boot-time advert check and the advert component's side of the rewarded-offer handshake.
#include "engine/platform/adverts.h"

#include <gtest/gtest.h>

#include "engine/platform/device.h"
#include "game/frontend/ads_caller_manager.h"
#include "tests/game/frontend/frontend_app.h"
#include "tests/game/game_level.h"

namespace rp::testing {
namespace {

// Drives rewarded adverts on a made-up Android phone through two stored integers. RewardAdCallDB
// set to 1 asks for a video and goes back to 0 when the component takes the request; RewardWacthed
// brings the answer, 1 for a watched video and 2 when offline. A test boots first so the video can
// load, then asks, then ends the video with finishVideo and runs frames before it reads the
// answer. The level clears the answer once it has acted on it, while a test without a level has to
// clear it by hand.
DeviceProfile phone(int memoryMB, Reachability network = Reachability::Lan) {
  DeviceProfile p;
  p.platform = Platform::Android;
  p.memoryMB = memoryMB;
  p.network = network;
  p.installedApps = {"com.android.vending"};
  return p;
}

TEST(AdvertCheck, NeedsTheStoreAppAndMoreThan512Megabytes) {
  struct Case {
    int memoryMB;
    bool storeApp;
    bool passes;
  };
  // The limit itself fails: 512 is refused and 513 passes. The third case has ample memory and
  // lacks just the store app.
  const Case cases[] = {{512, true, false}, {513, true, true}, {4096, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.memoryMB);
    FrontendApp app;
    DeviceProfile p = phone(c.memoryMB);
    if (!c.storeApp) p.installedApps.clear();
    app.device(p);
    ASSERT_TRUE(app.load("boot"));
    app.frames(1);
    EXPECT_EQ(app.active("/AdsManager"), c.passes);
    // store gives 0 for an absent key too, so this does not tell a written 0 from no write; the
    // next check looks at whether a key exists.
    EXPECT_EQ(app.store("playerAdsChecker"), c.passes ? 1 : 0);
    EXPECT_EQ(app.rt().store().getText("HasPlaystore").has_value(), c.passes);
  }
}

// Boots an Android phone that passes the check, and lets its video load.
class AdvertComponent : public ::testing::Test {
 protected:
  void boot(Reachability network) {
    app.device(phone(2048, network));
    ASSERT_TRUE(app.load("boot"));
    // Forty frames are about 0.67 seconds, time enough for the video to load when there is a
    // network.
    app.frames(40);
  }
  void request() {
    app.setStore("RewardAdCallDB", 1);
    app.frames(1);
  }
  FrontendApp app;
};

TEST_F(AdvertComponent, OfflineAnswersTwoAndTakesTheRequestInTheSameFrame) {
  boot(Reachability::None);
  request();
  EXPECT_EQ(app.store("RewardWacthed"), 2);
  EXPECT_EQ(app.store("RewardAdCallDB"), 0);
  // The offline answer comes without the advert service being started at all.
  EXPECT_FALSE(Adverts::of(app.rt()).initialized());
}

TEST_F(AdvertComponent, AWatchedVideoAnswersOneAndASecondRequestGetsNoAnswer) {
  boot(Reachability::Lan);
  EXPECT_TRUE(app.logHas("Internet Available"));
  EXPECT_TRUE(app.logHas("HandleRewardBasedVideoLoaded event received"));
  request();
  EXPECT_EQ(app.store("RewardAdCallDB"), 0);
  app.frames(1);
  EXPECT_TRUE(app.logHas("HandleRewardBasedVideoOpened event received"));
  std::string error;
  ASSERT_TRUE(Adverts::of(app.rt()).finishVideo(true, error)) << error;
  app.frames(1);
  EXPECT_EQ(app.store("RewardWacthed"), 1);
  EXPECT_TRUE(app.logHas("HandleRewardBasedVideoRewarded event received for 1 coins"));
  EXPECT_TRUE(app.logHas("HandleRewardBasedVideoClosed event received"));

  // Clears the first answer, so that the 0 at the end shows the second request was taken and got
  // none.
  app.setStore("RewardWacthed", 0);
  request();
  app.frames(30);
  EXPECT_EQ(app.store("RewardAdCallDB"), 0);
  EXPECT_EQ(app.store("RewardWacthed"), 0);
}

TEST_F(AdvertComponent, AVideoClosedEarlyLeavesNoReward) {
  boot(Reachability::Lan);
  request();
  std::string error;
  ASSERT_TRUE(Adverts::of(app.rt()).finishVideo(false, error)) << error;
  app.frames(1);
  EXPECT_EQ(app.store("RewardWacthed"), 0);
}

TEST_F(AdvertComponent, AStaleRequestAndResultAreDroppedAtCreation) {
  // Both keys are written before the component exists, like leftovers of an earlier run. Had the
  // request been served, the video would be Showing at the end and not Loaded.
  app.setStore("RewardAdCallDB", 1);
  app.setStore("RewardWacthed", 1);
  boot(Reachability::Lan);
  EXPECT_EQ(app.store("RewardAdCallDB"), 0);
  EXPECT_EQ(app.store("RewardWacthed"), 0);
  EXPECT_EQ(Adverts::of(app.rt()).rewardedVideo().state(), RewardedVideo::State::Loaded);
}

TEST_F(AdvertComponent, ASecondBootKeepsTheFirstCopyServing) {
  boot(Reachability::Lan);
  AdsCallerManager* first = app.rt().findObjectOfType<AdsCallerManager>();
  // Loading the scene again brings a second copy of the component; finding the same pointer
  // afterwards shows that the older one stayed.
  ASSERT_TRUE(app.load("boot"));
  app.frames(2);
  EXPECT_EQ(app.rt().findObjectOfType<AdsCallerManager>(), first);
  EXPECT_TRUE(first->isInstance());
  request();
  EXPECT_EQ(Adverts::of(app.rt()).rewardedVideo().state(), RewardedVideo::State::Showing);
}

// The reward is written on the advertising thread; the level's own frame picks it up.
TEST(AdvertHandshake, TheRewardFromTheCallbackThreadReachesTheLevel) {
  GameLevel level;
  level.rt().log().setEcho(false);
  // This test never loads the boot scene, so it writes the result of a passed check itself.
  level.rt().store().setInt("playerAdsChecker", 1);
  Device::of(level.rt()).setProfile(phone(2048));
  ASSERT_TRUE(level.load("open_water"));
  GameObject& ads = level.rt().createObject("AdsManager");
  ads.addComponent<AdsCallerManager>();
  // The object is made after the level has loaded, so it is woken by hand once its component is in
  // place.
  level.rt().wake(ads);
  level.seconds(0.7f);
  ASSERT_EQ(Adverts::of(level.rt()).rewardedVideo().state(), RewardedVideo::State::Loaded);

  // With so little time left the level runs out within two frames and stops game time, the state
  // in which the offer is made.
  level.manager()->timer = 0.01f;
  level.frames(2);
  ASSERT_EQ(level.rt().time().timeScale(), 0);
  level.rt().store().setInt("RewardAdCallDB", 1);  // what the offer's accept button writes
  level.manager()->rewardcounter = 1;
  level.frames(1);
  std::string error;
  ASSERT_TRUE(Adverts::of(level.rt()).finishVideo(true, error)) << error;
  level.frames(2);
  EXPECT_EQ(level.rt().time().timeScale(), 1);
  EXPECT_EQ(level.rt().store().getInt("RewardWacthed"), 0);  // the level acted on it
}

}  // namespace
}  // namespace rp::testing
