#pragma once
// The app's one rewarded-video object, as the phone's advertising library hands it out: the game
// subscribes to its events, loads a video with a request and a unit id, asks whether one is
// loaded and shows it. This stand-in serves a local placeholder "video" and talks to nothing.
//
// Threads: call subscribe, loadAd, isLoaded and show from the main thread (they are also safe
// from inside a handler). Handlers run on the stand-in's callback thread on the desktop, never on
// the main thread and never two at once; in the browser build they run on the main thread from
// the advertising service's frame hooks. A handler may write the settings store (it is safe for
// that) and Adverts::log(); anything else it must hand to the main thread through the store.
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/ad_events.h"
#include "engine/platform/ad_request.h"
#include "engine/platform/device_profile.h"

namespace rp {

class Adverts;

// What the full-screen advert overlay shows, for the renderer to draw.
struct AdOverlay {
  bool showing = false;
  float secondsLeft = 0;  // of the video; 0 once it has played to the end
  int countdown = 0;      // the whole seconds on screen, rounded up
  bool rewardEarned = false;
};

// The overlay's close button, in fractions of the screen from its top-left corner.
struct AdCloseButton {
  static constexpr float kX = 0.90f, kY = 0.02f, kWidth = 0.08f, kHeight = 0.08f;
  static bool contains(float x, float y) {
    return x >= kX && x <= kX + kWidth && y >= kY && y <= kY + kHeight;
  }
};

class RewardedVideo {
 public:
  enum class State { Empty, Loading, Loaded, Showing };
  // What a watched video rewards unless a scenario sets another reward.
  static constexpr const char* kRewardType = "coins";
  static constexpr double kRewardAmount = 1;

  explicit RewardedVideo(Adverts& owner) : owner_(owner) {}
  RewardedVideo(const RewardedVideo&) = delete;
  RewardedVideo& operator=(const RewardedVideo&) = delete;

  // Returns a token for unsubscribe. A component that subscribes unsubscribes when destroyed:
  // unsubscribe waits for a handler that is running at that moment, so nothing calls into a
  // component that is gone.
  int subscribe(AdEvent event, AdHandler handler) {
    return handlers_.add(event, std::move(handler));
  }
  void unsubscribe(int token);

  // Starts loading; the loaded or failed-to-load event follows after the load delay. A load
  // while a video is loading, loaded or showing is ignored (and logged).
  void loadAd(const AdRequest& request, const std::string& unitId);
  bool isLoaded() const;
  // Opens the overlay with a loaded video (opening, then started); false, logged, without one.
  bool show();

  // The advertising service's side, main thread.
  State state() const;
  AdOverlay overlay() const;
  void advance(float realSeconds, const DeviceProfile& profile);
  bool finish(bool watched, std::string& error);
  void setLoadDelay(float seconds);
  void setVideoSeconds(float seconds);
  // The amount and type the rewarded event of later videos carries.
  void setReward(double amount, std::string type);
  nlohmann::json toJson() const;

 private:
  using Fired = std::vector<std::pair<AdEvent, AdEventData>>;
  void fireLocked(Fired& out, AdEvent event, AdEventData data = {});
  void deliver(Fired events);
  void completeLoadLocked(const DeviceProfile& profile, Fired& out);

  Adverts& owner_;
  AdHandlers handlers_;
  mutable std::mutex mutex_;  // guards everything below
  State state_ = State::Empty;
  float loadDelay_ = 0.5f;
  float videoSeconds_ = 5;
  double rewardAmount_ = kRewardAmount;
  std::string rewardType_ = kRewardType;
  float loadLeft_ = 0;
  AdOverlay overlay_;
  std::vector<nlohmann::json> loads_;  // every load the game asked for
  std::vector<std::string> fired_;     // every event, in order
};

const char* videoStateName(RewardedVideo::State state);

}  // namespace rp
