/*
 * Tests the device for iPhone and uses the result to choose which build-settings text to read.
 */
#include "game/frontend/store_page.h"

#include "engine/platform/build_settings.h"
#include "engine/platform/device.h"

namespace rp {

std::string storePageAddress(Runtime& rt) {
  const bool iphone = Device::of(rt).platform() == Platform::IPhone;
  return BuildSettings::of(rt).text(iphone ? "storePageAddressIos" : "storePageAddressAndroid");
}

}  // namespace rp
