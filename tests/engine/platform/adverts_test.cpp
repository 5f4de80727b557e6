/*
 * Takes rewarded-video adverts through loading, showing, rewarding and closing by stepping a
 * Runtime frame by frame. The fixture subscribes a recording handler to each event; since handlers
 * may run on another thread, what they record is guarded by a mutex and read back through helpers
 * that copy it. A video needs initialize(), loadAd() and frames until it is loaded before show()
 * succeeds, and finishVideo() or closePressed() then ends it. Tests step one more frame before
 * reading the resulting events. The last test waits for the handlers itself and follows a reward
 * into a settings store on disk.
 */
#include "engine/platform/adverts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

#include "engine/core/runtime.h"
#include "engine/platform/device.h"

namespace rp {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr AdEvent kAllEvents[] = {AdEvent::Loaded,         AdEvent::FailedToLoad, AdEvent::Opening,
                                  AdEvent::Started,        AdEvent::Rewarded,     AdEvent::Closed,
                                  AdEvent::LeftApplication};

// Subscribes to every event and keeps what arrived; handlers run on the callback thread.
class AdvertsTest : public ::testing::Test {
 protected:
  // The subscription tokens are dropped, so these handlers stay for the whole test and hear events
  // beside any that a test adds.
  void SetUp() override {
    rt_.log().setEcho(false);
    for (AdEvent e : kAllEvents) {
      video().subscribe(e, [this, e](RewardedVideo&, const AdEventData& data) {
        std::lock_guard<std::mutex> lock(mutex_);
        events_.push_back(adEventName(e));
        data_.push_back(data);
        // Sticky: a single call on the main thread turns this false for good. It starts true, so
        // it proves something only once an event has arrived.
        offMainThread_ = offMainThread_ && std::this_thread::get_id() != mainThread_;
      });
    }
  }

  Adverts& ads() { return Adverts::of(rt_); }
  RewardedVideo& video() { return ads().rewardedVideo(); }
  // Adding 0.5 rounds to the nearest whole frame, so a float quotient just under 36 for 0.6 s
  // still gives 36 frames and not 35.
  void seconds(float s) {
    for (int i = 0, n = int(s / kFrame + 0.5f); i < n; ++i) rt_.frame(kFrame);
  }
  void profile(Reachability network, bool fill) {
    DeviceProfile p;
    p.network = network;
    p.advertFill = fill;
    Device::of(rt_).setProfile(p);
  }
  // Initialised, loaded and shown, with the events so far forgotten.
  void showLoadedVideo() {
    ads().initialize("app-id");
    video().loadAd(AdRequest::Builder().build(), "unit-id");
    // Longer than the half second a load takes, so show() finds a video ready.
    seconds(0.6f);
    // A failed ASSERT leaves only this helper, not the test that called it; the test then goes on
    // with the events not cleared.
    ASSERT_TRUE(video().show());
    // Lets the opening and started events arrive before clear(), or they would turn up in the
    // caller's expectations.
    rt_.frame(kFrame);
    clear();
  }
  // Returns a copy made under the lock, so a test can compare it while handlers go on adding
  // events.
  std::vector<std::string> events() {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
  }
  // Both lists are emptied under one lock, which keeps data_[i] the data of events_[i].
  void clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.clear();
    data_.clear();
  }
  bool logHas(const std::string& text) {
    auto& lines = rt_.log().lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }

  // Taken when the fixture is built, on the thread that also runs the test body and steps the
  // frames.
  std::thread::id mainThread_ = std::this_thread::get_id();
  std::mutex mutex_;
  std::vector<std::string> events_;
  std::vector<AdEventData> data_;
  bool offMainThread_ = true;
  Runtime rt_;  // last, so its callback thread is joined before what the handlers write to goes
};

using Strings = std::vector<std::string>;

TEST_F(AdvertsTest, AVideoLoadsAfterHalfASecondOfRealTimeEvenWhileTheGameIsPaused) {
  rt_.time().setTimeScale(0);  // an open offer pauses the level
  ads().initialize("app-id");
  video().loadAd(AdRequest::Builder().build(), "unit-id");
  // 24 frames, short of the half second; the 12 frames below bring the total to 0.6 s. With the
  // time scale at 0, scaled time would stand still and the load would never finish.
  seconds(0.4f);
  EXPECT_FALSE(video().isLoaded());
  EXPECT_EQ(events(), Strings{});
  seconds(0.2f);
  EXPECT_TRUE(video().isLoaded());
  EXPECT_EQ(events(), Strings{"loaded"});
#ifndef RP_SINGLE_THREADED
  EXPECT_TRUE(offMainThread_);
#endif
}

TEST_F(AdvertsTest, AnUnsubscribedHandlerIsNoLongerCalled) {
  std::atomic<int> calls{0};
  // The counter is atomic because a handler may run on the callback thread while the test reads
  // it.
  const int token =
      video().subscribe(AdEvent::Loaded, [&](RewardedVideo&, const AdEventData&) { ++calls; });
  video().unsubscribe(token);
  ads().initialize("app-id");
  video().loadAd(AdRequest::Builder().build(), "unit-id");
  seconds(0.6f);
  EXPECT_EQ(events(), Strings{"loaded"});  // the fixture's own handler still hears it
  EXPECT_EQ(calls, 0);
}

TEST_F(AdvertsTest, ALoadFailsWithoutNetworkWithoutFillOrBeforeInitialising) {
  struct Case {
    Reachability network;
    bool fill;
    bool initialise;
    const char* message;
  };
  // Each row spoils one condition and leaves the others good, so the message can come from that
  // cause alone.
  const Case cases[] = {
      {Reachability::None, true, true, "Network Error"},
      {Reachability::Carrier, false, true, "No fill"},
      {Reachability::Lan, true, false, "not initialised"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> messages;
    std::mutex m;
    // A new runtime for each case, so nothing carries over from the last. It is declared after the
    // list and mutex its handler uses, so it is destroyed before them.
    Runtime rt;
    rt.log().setEcho(false);
    Adverts& ads = Adverts::of(rt);
    Device::of(rt).setProfile({Platform::Android, 1024, c.network, {}, c.fill});
    ads.rewardedVideo().subscribe(AdEvent::FailedToLoad, [&](RewardedVideo&, const AdEventData& d) {
      std::lock_guard<std::mutex> lock(m);
      messages.push_back(d.message);
    });
    if (c.initialise) ads.initialize("app-id");
    ads.rewardedVideo().loadAd(AdRequest::Builder().build(), "unit-id");
    // One second of frames, well past the load time, so the failure has been delivered and a
    // repeated one would be counted too.
    for (int i = 0; i < 60; ++i) rt.frame(kFrame);
    // Declared after the runtime, so it is released before the runtime is torn down; a handler
    // waiting for this mutex cannot then block the joining of its thread.
    std::lock_guard<std::mutex> lock(m);
    ASSERT_EQ(messages.size(), 1u) << c.message;
    EXPECT_NE(messages[0].find(c.message), std::string::npos) << messages[0];
    EXPECT_FALSE(ads.rewardedVideo().isLoaded());
    EXPECT_EQ(ads.rewardedVideo().state(), RewardedVideo::State::Empty);
  }
}

TEST_F(AdvertsTest, WatchingToTheEndRewardsThenClosesAndClosingEarlyOnlyCloses) {
  struct Case {
    bool watched;
    Strings events;
  };
  const Case cases[] = {{true, {"rewarded", "closed"}}, {false, {"closed"}}};
  for (const Case& c : cases) {
    // The second pass has to load again on the same fixture, because the video shown in the first
    // is used up.
    showLoadedVideo();
    ASSERT_TRUE(ads().overlay().showing);
    std::string error;
    ASSERT_TRUE(ads().finishVideo(c.watched, error)) << error;
    rt_.frame(kFrame);  // handlers have run by the next frame, in either build
    EXPECT_EQ(events(), c.events);
    EXPECT_FALSE(ads().overlay().showing);
    EXPECT_FALSE(video().isLoaded());  // a shown video is used up
    if (c.watched && !events().empty()) {
      // Taken only after events() has returned: that helper locks the same mutex, which is not
      // recursive. The reward comes before the close, so its data is at index 0.
      std::lock_guard<std::mutex> lock(mutex_);
      EXPECT_EQ(data_[0].rewardType, RewardedVideo::kRewardType);
      EXPECT_EQ(data_[0].rewardAmount, RewardedVideo::kRewardAmount);
    }
  }
}

TEST_F(AdvertsTest, TheOverlayCountsDownThenEarnsTheRewardOnceAndWaitsForClose) {
  // Has to precede showing, so that the video about to start runs for 3 seconds.
  ads().setVideoSeconds(3);
  showLoadedVideo();
  // About half of the 3 seconds is left, and the countdown shows it as 2.
  seconds(1.5f);
  EXPECT_EQ(ads().overlay().countdown, 2);
  EXPECT_EQ(events(), Strings{});
  // 1.5 s and 1.6 s make 3.1 s, just past the end of the video.
  seconds(1.6f);
  EXPECT_TRUE(ads().overlay().showing);
  EXPECT_TRUE(ads().overlay().rewardEarned);
  EXPECT_EQ(events(), Strings{"rewarded"});
  // A further second after the end must neither repeat the reward nor close the overlay; the event
  // list below would show either.
  seconds(1);
  EXPECT_TRUE(ads().closePressed());
  rt_.frame(kFrame);
  EXPECT_EQ(events(), (Strings{"rewarded", "closed"}));
  std::string error;
  // Once closed there is nothing to finish, so a second call cannot earn another reward.
  EXPECT_FALSE(ads().finishVideo(true, error));
}

TEST_F(AdvertsTest, ShowingOrFinishingWithoutALoadedVideoFailsCleanly) {
  ads().initialize("app-id");
  EXPECT_FALSE(video().show());
  std::string error;
  EXPECT_FALSE(ads().finishVideo(true, error));
  EXPECT_NE(error.find("no advert video is showing"), std::string::npos);
  video().loadAd(AdRequest::Builder().build(), "unit-id");
  video().loadAd(AdRequest::Builder().build(), "unit-id");  // ignored: one is on its way
  EXPECT_FALSE(video().show());                             // still loading
  seconds(0.6f);
  ASSERT_TRUE(video().show());
  ASSERT_TRUE(ads().finishVideo(false, error));
  EXPECT_FALSE(video().show());  // the next request finds nothing loaded
  EXPECT_FALSE(ads().closePressed());
  rt_.frame(kFrame);
  // Nothing was cleared, so this is the full history: the refused shows and the ignored load added
  // no events, and closing early gave no reward.
  EXPECT_EQ(events(), (Strings{"loaded", "opening", "started", "closed"}));
  EXPECT_TRUE(logHas("show() with no loaded video"));
  EXPECT_TRUE(logHas("already loading; this load is ignored"));
}

TEST_F(AdvertsTest, TheProbeKeepsTheRequestTheGameBuilt) {
  ads().initialize("ca-app-id");
  const AdRequest request = AdRequest::Builder()
                                .addTestDevice(AdRequest::kTestDeviceSimulator)
                                .addTestDevice("0123456789ABCDEF0123456789ABCDEF")
                                .addKeyword("game")
                                .setGender(AdGender::Male)
                                .setBirthday({1985, 1, 1})
                                .tagForChildDirectedTreatment(false)
                                .addExtra("color_bg", "9B30FF")
                                .build();
  // No frame is stepped between this call and the probe, which is why the state is still
  // "loading".
  video().loadAd(request, "unit-7");
  nlohmann::json probe;
  ASSERT_TRUE(ads().probe("advert", probe));
  EXPECT_EQ(probe["appId"], "ca-app-id");
  EXPECT_EQ(probe["state"], "loading");
  const nlohmann::json& load = probe["loads"][0];
  EXPECT_EQ(load["unitId"], "unit-7");
  // Compared as parsed JSON, so key order does not matter but array order does. The birthday is
  // padded to two digits, and childDirected is present as false because it was set explicitly.
  EXPECT_EQ(load["request"], nlohmann::json::parse(R"({
      "testDevices": ["SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"], "keywords": ["game"],
      "gender": "male", "birthday": "1985-01-01", "childDirected": false,
      "extras": {"color_bg": "9B30FF"}})"));
}

// The reward arrives the way a phone's library delivers it: from another thread, into the store,
// with the main thread polling. A windowed app does not wait for handlers, so this one waits
// itself, boundedly.
TEST(AdvertReward, AStoreWriteFromTheCallbackThreadReachesTheMainThreadAndTheDisk) {
  namespace fs = std::filesystem;
  // The process id keeps runs side by side apart; the removal below clears what an earlier process
  // with the same id may have left.
  const fs::path dir = fs::temp_directory_path() / ("rp_adverts_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const std::string path = (dir / "settings.db").string();
  // Lives outside the block, as the handler writes to it by reference and the runtime's thread
  // must be gone before it is.
  std::atomic<bool> writtenOffMain{false};
  {
    Runtime rt(SettingsStore::open(path));
    rt.log().setEcho(false);
    Adverts& ads = Adverts::of(rt);
    // Turns off the waiting for handlers, so waitForEvents() is needed below before the results
    // are read.
    ads.setHeadless(false);
    ads.initialize("app-id");
    const auto main = std::this_thread::get_id();
    ads.rewardedVideo().subscribe(AdEvent::Rewarded, [&](RewardedVideo&, const AdEventData& d) {
      ads.log("rewarded " + std::to_string(int(d.rewardAmount)) + " " + d.rewardType);
      rt.store().setInt("RewardWacthed", 1);
      writtenOffMain = std::this_thread::get_id() != main;
    });
    ads.rewardedVideo().loadAd(AdRequest::Builder().build(), "unit-id");
    // Polls the state, not the events. The limit of 40 frames is about 0.67 s, enough for the
    // half-second load, and it ends the loop if the load fails.
    for (int i = 0; i < 40 && !ads.rewardedVideo().isLoaded(); ++i) rt.frame(kFrame);
    ASSERT_TRUE(ads.rewardedVideo().show());
    std::string error;
    ASSERT_TRUE(ads.finishVideo(true, error));
    ASSERT_TRUE(ads.waitForEvents(std::chrono::seconds(10)));
    rt.frame(kFrame);  // the frame's end commits what the handler wrote
    // The key has to be spelled just as in the handler, since a different spelling would be a
    // different setting.
    EXPECT_EQ(rt.store().getInt("RewardWacthed"), 1);
    EXPECT_EQ(rt.store().pendingCount(), 0u);
    const auto& lines = rt.log().lines();
    // The search is for a whole line, so the amount must have been written as an integer, "1" and
    // not "1.000000".
    EXPECT_NE(std::find(lines.begin(), lines.end(), "rewarded 1 coins"), lines.end());
#ifndef RP_SINGLE_THREADED
    EXPECT_TRUE(writtenOffMain);
#endif
    // Left with events in flight: the runtime's teardown must join the thread safely.
    ads.rewardedVideo().loadAd(AdRequest::Builder().build(), "unit-id");
    // Enough frames for the second load to finish, so its event may still be waiting when the
    // block ends.
    for (int i = 0; i < 40; ++i) rt.frame(kFrame);
  }
  // The first store went with the runtime, so this value can only come from the file.
  EXPECT_EQ(SettingsStore::open(path)->getInt("RewardWacthed"), 1);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace rp
