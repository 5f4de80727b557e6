#pragma once
// The advert component: one live copy for the whole run of the app, kept across scene loads.
// It loads a rewarded video at its start and answers the levels' requests, which arrive through
// the settings store ("RewardAdCallDB" 1); the result goes back the same way ("RewardWacthed":
// 1 reward earned, 2 offline). The video's handlers run on the advertising library's thread and
// only ever log or write that one store key.
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/platform/ad_events.h"
#include "engine/platform/ad_request.h"

namespace rp {

class Adverts;
class RewardedVideo;
class SettingsStore;

class AdsCallerManager : public Component {
  RP_COMPONENT(AdsCallerManager)

 public:
  RewardedVideo* rewardBasedVideo = nullptr;  // empty until start finds the network
  std::string AppId;
  std::string RewardedAdID;
  // Ids per platform; left empty in the scene, they come from the build settings.
  std::string Android_AppId;
  std::string Android_RewardedAdID;
  std::string ios_AppId;
  std::string ios_RewardedAdID;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  void RequestRewardBasedVideo();
  AdRequest CreateAdRequest();
  void RewardedAdShowMultiple();
  void AdCallbackhandler();

  void HandleRewardBasedVideoLoaded(RewardedVideo& sender, const AdEventData& data);
  void HandleRewardBasedVideoFailedToLoad(RewardedVideo& sender, const AdEventData& data);
  void HandleRewardBasedVideoOpened(RewardedVideo& sender, const AdEventData& data);
  void HandleRewardBasedVideoStarted(RewardedVideo& sender, const AdEventData& data);
  void HandleRewardBasedVideoRewarded(RewardedVideo& sender, const AdEventData& data);
  void HandleRewardBasedVideoClosed(RewardedVideo& sender, const AdEventData& data);
  void HandleRewardBasedVideoLeftApplication(RewardedVideo& sender, const AdEventData& data);

  bool isInstance() const;

 private:
  void takeIds();
  void fillFromSettings(std::string& field, const char* name);
  void subscribe(AdEvent event,
                 void (AdsCallerManager::*handler)(RewardedVideo&, const AdEventData&));
  bool online();

  bool duplicate_ = false;
  Adverts* ads_ = nullptr;  // fetched on the main thread, for the handlers
  SettingsStore* store_ = nullptr;
  std::vector<int> subscriptions_;
};

}  // namespace rp
