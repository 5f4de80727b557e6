/*
 * Moves one rewarded video through its states: loadAd() takes it from Empty to Loading, advance()
 * to Loaded or back to Empty, show() to Showing, and finish() to Empty again. Each step runs under
 * the mutex and only collects its events in a local list; deliver() posts them to the owner once
 * the lock is released. The load timer and the countdown move only when advance() is called.
 */
#include "engine/platform/rewarded_video.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/adverts.h"

namespace rp {

const char* videoStateName(RewardedVideo::State state) {
  switch (state) {
    case RewardedVideo::State::Empty:
      return "empty";
    case RewardedVideo::State::Loading:
      return "loading";
    case RewardedVideo::State::Loaded:
      return "loaded";
    case RewardedVideo::State::Showing:
      return "showing";
  }
  return "empty";
}

void RewardedVideo::unsubscribe(int token) {
  // Waits only if the token was really removed. The mutex is not held here, so a handler still
  // running can call isLoaded() and finish.
  if (handlers_.remove(token)) owner_.fence();
}

void RewardedVideo::loadAd(const AdRequest& request, const std::string& unitId) {
  Fired fired;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Recorded before any check, so toJson() also lists the loads that fail or are ignored.
    loads_.push_back({{"unitId", unitId}, {"request", request.toJson()}});
    if (!owner_.initialized()) {
      fireLocked(fired, AdEvent::FailedToLoad,
                 {"The advertising service was not initialised before loading", "", 0});
    } else if (state_ != State::Empty) {
      owner_.log(std::string("advert: a video is already ") + videoStateName(state_) +
                 "; this load is ignored");
      return;
    } else {
      state_ = State::Loading;
      // The delay is copied when the load starts; a later setLoadDelay() affects the next load
      // only.
      loadLeft_ = loadDelay_;
    }
  }
  deliver(std::move(fired));
}

bool RewardedVideo::isLoaded() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return state_ == State::Loaded;
}

bool RewardedVideo::show() {
  Fired fired;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Test and change share one lock, so two calls cannot both open the same video.
    if (state_ != State::Loaded) {
      owner_.log(std::string("advert: show() with no loaded video (") + videoStateName(state_) +
                 "); nothing is shown");
      return false;
    }
    state_ = State::Showing;
    overlay_ = {true, videoSeconds_, int(std::ceil(videoSeconds_)), false};
    fireLocked(fired, AdEvent::Opening);
    fireLocked(fired, AdEvent::Started);
  }
  deliver(std::move(fired));
  return true;
}

RewardedVideo::State RewardedVideo::state() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return state_;
}

AdOverlay RewardedVideo::overlay() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return overlay_;
}

// The placeholder network: offline fails, a profile without fill has nothing to serve.
void RewardedVideo::completeLoadLocked(const DeviceProfile& profile, Fired& out) {
  // The network is tested first: an offline profile that also lacks fill reports "Network Error".
  if (profile.network == Reachability::None) {
    state_ = State::Empty;
    fireLocked(out, AdEvent::FailedToLoad, {"Network Error", "", 0});
  } else if (!profile.advertFill) {
    state_ = State::Empty;
    fireLocked(out, AdEvent::FailedToLoad, {"No fill", "", 0});
  } else {
    state_ = State::Loaded;
    fireLocked(out, AdEvent::Loaded);
  }
}

void RewardedVideo::advance(float realSeconds, const DeviceProfile& profile) {
  Fired fired;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ == State::Loading) {
      loadLeft_ -= realSeconds;
      // With a delay of 0.5 and steps of 0.2, the third call completes the load. A zero delay
      // still needs one call, and the profile passed to that last call decides the result.
      if (loadLeft_ <= 0) completeLoadLocked(profile, fired);
    } else if (state_ == State::Showing && !overlay_.rewardEarned) {
      overlay_.secondsLeft = std::max(0.0f, overlay_.secondsLeft - realSeconds);
      // Rounded up, so 4.3 seconds left shows 5, and 0 appears only when the video has ended.
      overlay_.countdown = int(std::ceil(overlay_.secondsLeft));
      if (overlay_.secondsLeft <= 0) {
        // Played to the end: the reward is earned now; the overlay waits for the close button.
        overlay_.rewardEarned = true;
        // With rewardEarned set, later calls skip this branch and finish() adds no second reward.
        fireLocked(fired, AdEvent::Rewarded, {"", rewardType_, rewardAmount_});
      }
    }
  }
  deliver(std::move(fired));
}

bool RewardedVideo::finish(bool watched, std::string& error) {
  Fired fired;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ != State::Showing) {
      error = std::string("no advert video is showing (the rewarded video is ") +
              videoStateName(state_) + ")";
      return false;
    }
    // Covers a video closed as watched before its countdown ended; the reward is queued ahead of
    // Closed.
    if (watched && !overlay_.rewardEarned)
      fireLocked(fired, AdEvent::Rewarded, {"", rewardType_, rewardAmount_});
    fireLocked(fired, AdEvent::Closed);
    state_ = State::Empty;  // a shown video is used up
    overlay_ = {};
  }
  deliver(std::move(fired));
  return true;
}

void RewardedVideo::setLoadDelay(float seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  loadDelay_ = std::max(0.0f, seconds);
}

void RewardedVideo::setVideoSeconds(float seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  videoSeconds_ = std::max(0.0f, seconds);
}

void RewardedVideo::setReward(double amount, std::string type) {
  std::lock_guard<std::mutex> lock(mutex_);
  rewardAmount_ = amount;
  rewardType_ = std::move(type);
}

nlohmann::json RewardedVideo::toJson() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return {{"state", videoStateName(state_)},
          {"reward", {{"amount", rewardAmount_}, {"type", rewardType_}}},
          {"loads", loads_},
          {"events", fired_},
          {"overlay",
           {{"showing", overlay_.showing},
            {"countdown", overlay_.countdown},
            {"rewardEarned", overlay_.rewardEarned}}}};
}

void RewardedVideo::fireLocked(Fired& out, AdEvent event, AdEventData data) {
  // Logged under the caller's lock, so the history keeps the order of the state changes even if
  // handlers run later.
  fired_.push_back(adEventName(event));
  out.emplace_back(event, std::move(data));
}

// Posted outside the lock: a handler may ask isLoaded() or load the next video.
void RewardedVideo::deliver(Fired events) {
  for (auto& [event, data] : events) {
    // The task owns its copy of the data, because the list is gone when deliver() returns.
    // Handlers are looked up when the task runs, not when it is posted.
    owner_.post([this, event = event, data = std::move(data)] {
      for (const AdHandler& handler : handlers_.of(event)) handler(*this, data);
    });
  }
  if (!events.empty()) owner_.settle();
}

}  // namespace rp
