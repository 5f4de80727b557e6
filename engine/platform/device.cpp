/*
 * Answers questions about the device from the stored profile, asking the operating system only for
 * memory the profile leaves open.
 */
#include "engine/platform/device.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/runtime.h"
#include "engine/platform/system_memory.h"

namespace rp {

Device& Device::of(Runtime& rt) {
  if (auto* d = rt.service<Device>()) return *d;
  return rt.addService(std::make_unique<Device>());
}

int Device::systemMemoryMB() const {
  if (profile_.memoryMB > 0) return profile_.memoryMB;
  const int reported = rp::systemMemoryMB();
  return reported > 0 ? reported : 1024;  // a modest phone, where the system does not say
}

bool Device::isInstalled(const std::string& packageId) const {
  // Tested before the list is searched, so with bridgeFails set even a listed package throws.
  if (profile_.bridgeFails)
    throw std::runtime_error("the native bridge could not reach the package manager");
  const auto& apps = profile_.installedApps;
  return std::find(apps.begin(), apps.end(), packageId) != apps.end();
}

}  // namespace rp
