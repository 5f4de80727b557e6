#pragma once
// The start-of-app check that decides whether this device serves rewarded adverts: the official
// app store must be installed and the device must have more than 512 MB of memory. A passed
// check activates the advert component and switches the levels' offers on for good.
#include <string>

#include "engine/core/reflect.h"

namespace rp {

class PlayservicesChecker : public Component {
  RP_COMPONENT(PlayservicesChecker)

 public:
  static constexpr const char* kStorePackage = "com.android.vending";
  static constexpr int kMinimumMemoryMB = 513;

  GameObject* AdsManagerGO = nullptr;  // inactive in the scene until the check passes
  bool serviceavlbl = false;

  void awake() override;
  void start() override;

  bool IsAppInstalled(std::string bundleID);
};

}  // namespace rp
