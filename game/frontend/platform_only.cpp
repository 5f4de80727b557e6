/*
 * At start, picks the flag for the device's platform and deactivates the object if it is false.
 */
#include "game/frontend/platform_only.h"

#include "engine/core/runtime.h"
#include "engine/platform/device.h"

namespace rp {

RP_REGISTER(PlatformOnly)

void PlatformOnly::reflect(Reflect<PlatformOnly>& r) {
  r.field("android", &PlatformOnly::android)
      .field("iphone", &PlatformOnly::iphone)
      .field("other", &PlatformOnly::other);
}

void PlatformOnly::start() {
  const Platform p = Device::of(runtime()).platform();
  // A platform that is neither Android nor iPhone takes `other`.
  const bool shown = p == Platform::Android ? android : p == Platform::IPhone ? iphone : other;
  if (!shown) gameObject().setActive(false);
}

}  // namespace rp
