#pragma once
// The rewarded video's events, and the game's subscriptions to them. Handlers run on the
// stand-in's callback thread (see rewarded_video.h), so the list is guarded and removing a
// handler waits until it is no longer running.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace rp {

class RewardedVideo;

enum class AdEvent { Loaded, FailedToLoad, Opening, Started, Rewarded, Closed, LeftApplication };

const char* adEventName(AdEvent event);  // "loaded", "failedToLoad", ... for logs and probes

// What an event carries: `message` for a failed load, the reward's type and amount for a reward.
struct AdEventData {
  std::string message;
  std::string rewardType;
  double rewardAmount = 0;
};

using AdHandler = std::function<void(RewardedVideo& sender, const AdEventData& data)>;

class AdHandlers {
 public:
  // Returns a token for remove(); handlers of one event run in the order they were added.
  int add(AdEvent event, AdHandler handler);
  bool remove(int token);
  // The handlers of `event` as they are now, to be called without holding the lock.
  std::vector<AdHandler> of(AdEvent event) const;

 private:
  struct Entry {
    int token;
    AdEvent event;
    AdHandler handler;
  };
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  int nextToken_ = 1;
};

}  // namespace rp
