#include "game/frontend/playservices_checker.h"

#include <exception>

#include "engine/core/runtime.h"
#include "engine/platform/device.h"
#include "game/racecontrol/store_keys.h"

namespace rp {

RP_REGISTER(PlayservicesChecker)

void PlayservicesChecker::reflect(Reflect<PlayservicesChecker>& r) {
  r.field("AdsManagerGO", &PlayservicesChecker::AdsManagerGO)
      .field("serviceavlbl", &PlayservicesChecker::serviceavlbl)
      .op("IsAppInstalled", &PlayservicesChecker::IsAppInstalled);
}

void PlayservicesChecker::awake() { serviceavlbl = IsAppInstalled(kStorePackage); }

// A bridge that fails counts as not installed, so the adverts simply stay off.
bool PlayservicesChecker::IsAppInstalled(std::string bundleID) {
  runtime().log().info(" ********LaunchOtherApp ");
  try {
    return Device::of(runtime()).isInstalled(bundleID);
  } catch (const std::exception& e) {
    runtime().log().info(std::string("exception") + e.what());
    return false;
  }
}

// Nothing ever writes the switch back to 0: a device that once passed keeps its offers.
void PlayservicesChecker::start() {
  if (!serviceavlbl || Device::of(runtime()).systemMemoryMB() < kMinimumMemoryMB) return;
  runtime().store().setText(keys::HasPlaystore, "True");
  if (AdsManagerGO) AdsManagerGO->setActive(true);
  runtime().store().setInt(keys::PlayerAdsChecker, 1);
}

}  // namespace rp
