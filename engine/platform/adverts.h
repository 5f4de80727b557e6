#pragma once
// The advertising stand-in: the operations the game's advert component uses on a phone
// (initialise, the rewarded-video object, its events, requests, load, is-loaded, show), served
// locally so the rewarded offers can be played and tested on the desktop. Loading takes a short
// while of real (unscaled) time, because the game pauses with the time scale while an offer is
// open; the profile's network and advert fill decide whether a video arrives.
//
// Threads: initialise, the frame hooks, the overlay and finishVideo belong to the main thread.
// Events run on a callback thread (rewarded_video.h); build with RP_SINGLE_THREADED (the default
// for the browser) and they run on the main thread from beginFrame and endFrame instead.
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/service.h"
#include "engine/platform/callback_thread.h"
#include "engine/platform/rewarded_video.h"

namespace rp {

class Runtime;

class Adverts : public Service {
 public:
  explicit Adverts(Runtime& rt);
  ~Adverts() override;  // stops and joins the callback thread before anything else goes
  static Adverts& of(Runtime& rt);

  // The game's side, as on the phone.
  void initialize(const std::string& appId);
  bool initialized() const { return initialized_; }
  RewardedVideo& rewardedVideo() { return *video_; }
  // A log line from any thread (handlers must not write the runtime's log themselves); it reaches
  // the runtime's log on the main thread at the next frame hook, in order.
  void log(std::string line);

  // The player's side: the overlay to draw, and its close button (closing early forfeits the
  // reward). False when no video is showing.
  AdOverlay overlay() const { return video_->overlay(); }
  bool closePressed();
  // A scenario's answer to a showing video: watched to the end (rewarded, then closed) or closed
  // early (closed only). Fails with `error` set when no video is showing.
  bool finishVideo(bool watched, std::string& error);

  // Headless runs (the default) wait, boundedly, for each batch of events to be handled on the
  // callback thread, so that a scenario sees them in the same frame every time. A windowed app
  // turns this off and never waits on the game's handlers.
  void setHeadless(bool headless) { headless_ = headless; }
  bool headless() const { return headless_; }
  void setLoadDelay(float seconds) { video_->setLoadDelay(seconds); }
  void setVideoSeconds(float seconds) { video_->setVideoSeconds(seconds); }
  // Blocks until every event fired so far has been handled; false if `timeout` passed first.
  bool waitForEvents(std::chrono::milliseconds timeout);

  void beginFrame() override;
  void endFrame() override;
  // "advert": the stand-in's record, or {"started": false} until the game initialises it.
  bool probe(std::string_view name, nlohmann::json& out) const override;
  // "advert.reward": {"amount": N, "type": TEXT} for the videos watched from now on.
  bool setProbe(std::string_view name, const nlohmann::json& value, std::string& error) override;

 private:
  friend class RewardedVideo;
  static constexpr std::chrono::milliseconds kHeadlessWait{2000};
  void post(CallbackThread::Task task) { thread_.post(std::move(task)); }
  void settle();
  void fence() { thread_.fence(); }
  void flushLog();

  Runtime& rt_;
  std::atomic<bool> initialized_{false};
  std::atomic<bool> headless_{true};
  std::string appId_;  // main thread
  std::mutex logMutex_;
  std::vector<std::string> logQueue_;
  std::unique_ptr<RewardedVideo> video_;
  CallbackThread thread_;  // last member, so it is joined first
};

}  // namespace rp
