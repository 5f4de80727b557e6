#include "game/frontend/ads_caller_manager.h"

#include <sstream>

#include "engine/core/runtime.h"
#include "engine/platform/adverts.h"
#include "engine/platform/build_settings.h"
#include "engine/platform/device.h"
#include "game/racecontrol/store_keys.h"

namespace rp {
namespace {

// The live advert component of this run of the app (the first one created); kept with the
// runtime so that it is one per app and never global.
class AdvertInstance : public Service {
 public:
  static AdvertInstance& of(Runtime& rt) {
    if (auto* i = rt.service<AdvertInstance>()) return *i;
    return rt.addService(std::make_unique<AdvertInstance>());
  }
  AdsCallerManager* live = nullptr;
};

}  // namespace

RP_REGISTER(AdsCallerManager)

void AdsCallerManager::reflect(Reflect<AdsCallerManager>& r) {
  r.field("AppId", &AdsCallerManager::AppId)
      .field("RewardedAdID", &AdsCallerManager::RewardedAdID)
      .field("Android_AppId", &AdsCallerManager::Android_AppId)
      .field("Android_RewardedAdID", &AdsCallerManager::Android_RewardedAdID)
      .field("ios_AppId", &AdsCallerManager::ios_AppId)
      .field("ios_RewardedAdID", &AdsCallerManager::ios_RewardedAdID)
      .op("RequestRewardBasedVideo", &AdsCallerManager::RequestRewardBasedVideo)
      .op("RewardedAdShowMultiple", &AdsCallerManager::RewardedAdShowMultiple)
      .op("AdCallbackhandler", &AdsCallerManager::AdCallbackhandler);
}

bool AdsCallerManager::isInstance() const { return AdvertInstance::of(runtime()).live == this; }

void AdsCallerManager::fillFromSettings(std::string& field, const char* name) {
  if (field.empty()) field = BuildSettings::of(runtime()).text(name);
}

void AdsCallerManager::takeIds() {
  fillFromSettings(Android_AppId, "Android_AppId");
  fillFromSettings(Android_RewardedAdID, "Android_RewardedAdID");
  fillFromSettings(ios_AppId, "ios_AppId");
  fillFromSettings(ios_RewardedAdID, "ios_RewardedAdID");
  const Platform p = Device::of(runtime()).platform();
  if (p == Platform::Android) {
    AppId = Android_AppId;
    RewardedAdID = Android_RewardedAdID;
  } else if (p == Platform::IPhone) {
    AppId = ios_AppId;
    RewardedAdID = ios_RewardedAdID;
  }
}

// No result survives from an earlier run, and neither does a request: a request left in the
// store by a run that ended mid-offer has no level waiting for its video.
void AdsCallerManager::awake() {
  takeIds();
  runtime().store().setInt(keys::RewardWacthed, 0);
  runtime().store().setInt(keys::RewardAdCallDB, 0);
  AdvertInstance& instance = AdvertInstance::of(runtime());
  if (!instance.live) {
    instance.live = this;
    runtime().dontDestroyOnLoad(gameObject());
  } else if (instance.live != this) {
    duplicate_ = true;
    runtime().destroy(gameObject());
  }
}

bool AdsCallerManager::online() {
  return Device::of(runtime()).reachability() != Reachability::None;
}

void AdsCallerManager::subscribe(AdEvent event,
                                 void (AdsCallerManager::*handler)(RewardedVideo&,
                                                                   const AdEventData&)) {
  subscriptions_.push_back(rewardBasedVideo->subscribe(
      event, [this, handler](RewardedVideo& sender, const AdEventData& data) {
        (this->*handler)(sender, data);
      }));
}

void AdsCallerManager::start() {
  if (duplicate_ || !online()) return;
  ads_ = &Adverts::of(runtime());
  store_ = &runtime().store();
  ads_->log("Internet Available");
  ads_->initialize(AppId);
  rewardBasedVideo = &ads_->rewardedVideo();
  subscribe(AdEvent::Loaded, &AdsCallerManager::HandleRewardBasedVideoLoaded);
  subscribe(AdEvent::FailedToLoad, &AdsCallerManager::HandleRewardBasedVideoFailedToLoad);
  subscribe(AdEvent::Opening, &AdsCallerManager::HandleRewardBasedVideoOpened);
  subscribe(AdEvent::Started, &AdsCallerManager::HandleRewardBasedVideoStarted);
  subscribe(AdEvent::Rewarded, &AdsCallerManager::HandleRewardBasedVideoRewarded);
  subscribe(AdEvent::Closed, &AdsCallerManager::HandleRewardBasedVideoClosed);
  subscribe(AdEvent::LeftApplication, &AdsCallerManager::HandleRewardBasedVideoLeftApplication);
  RequestRewardBasedVideo();
}

// Takes each request once, whatever the network, at most a frame after the level wrote it.
void AdsCallerManager::update() {
  if (duplicate_) return;
  SettingsStore& store = runtime().store();
  if (store.getInt(keys::RewardAdCallDB, 0) != 1) return;
  RewardedAdShowMultiple();
  store.setInt(keys::RewardAdCallDB, 0);
}

// Unsubscribing waits for a handler in progress, so none runs into a component that is gone.
void AdsCallerManager::onDestroy() {
  if (rewardBasedVideo)
    for (int token : subscriptions_) rewardBasedVideo->unsubscribe(token);
  subscriptions_.clear();
  AdvertInstance& instance = AdvertInstance::of(runtime());
  if (instance.live == this) instance.live = nullptr;
}

// Offline is a failed offer; a video not (or no longer) loaded leaves the request unanswered.
void AdsCallerManager::RewardedAdShowMultiple() {
  if (!online()) {
    runtime().store().setInt(keys::RewardWacthed, 2);
    return;
  }
  if (rewardBasedVideo && rewardBasedVideo->isLoaded()) rewardBasedVideo->show();
}

void AdsCallerManager::RequestRewardBasedVideo() {
  if (rewardBasedVideo) rewardBasedVideo->loadAd(CreateAdRequest(), RewardedAdID);
}

AdRequest AdsCallerManager::CreateAdRequest() {
  return AdRequest::Builder()
      .addTestDevice(AdRequest::kTestDeviceSimulator)
      .addTestDevice(BuildSettings::of(runtime()).text("testDeviceId"))
      .addKeyword("game")
      .setGender(AdGender::Male)
      .setBirthday({1985, 1, 1})
      .tagForChildDirectedTreatment(false)
      .addExtra("color_bg", "9B30FF")
      .build();
}

void AdsCallerManager::AdCallbackhandler() { RequestRewardBasedVideo(); }

// The handlers run on the advertising library's thread: they use only what start fetched on
// the main thread (the log queue and the store), never the runtime itself.
void AdsCallerManager::HandleRewardBasedVideoLoaded(RewardedVideo&, const AdEventData&) {
  ads_->log("HandleRewardBasedVideoLoaded event received");
}

void AdsCallerManager::HandleRewardBasedVideoFailedToLoad(RewardedVideo&, const AdEventData& data) {
  ads_->log("HandleRewardBasedVideoFailedToLoad event received with message: " + data.message);
}

void AdsCallerManager::HandleRewardBasedVideoOpened(RewardedVideo&, const AdEventData&) {
  ads_->log("HandleRewardBasedVideoOpened event received");
}

void AdsCallerManager::HandleRewardBasedVideoStarted(RewardedVideo&, const AdEventData&) {
  ads_->log("HandleRewardBasedVideoStarted event received");
}

void AdsCallerManager::HandleRewardBasedVideoRewarded(RewardedVideo&, const AdEventData& data) {
  std::ostringstream line;
  line << "HandleRewardBasedVideoRewarded event received for " << data.rewardAmount << " "
       << data.rewardType;
  ads_->log(line.str());
  store_->setInt(keys::RewardWacthed, 1);
}

void AdsCallerManager::HandleRewardBasedVideoClosed(RewardedVideo&, const AdEventData&) {
  ads_->log("HandleRewardBasedVideoClosed event received");
}

void AdsCallerManager::HandleRewardBasedVideoLeftApplication(RewardedVideo&, const AdEventData&) {
  ads_->log("HandleRewardBasedVideoLeftApplication event received");
}

}  // namespace rp
