#include "engine/platform/device.h"

#include <algorithm>
#include <fstream>
#include <string>

#include "engine/core/runtime.h"

namespace rp {

Device& Device::of(Runtime& rt) {
  if (auto* d = rt.service<Device>()) return *d;
  return rt.addService(std::make_unique<Device>());
}

int Device::systemMemoryMB() const {
  if (profile_.memoryMB > 0) return profile_.memoryMB;
  std::ifstream meminfo("/proc/meminfo");
  std::string label;
  long kb = 0;
  while (meminfo >> label >> kb) {
    if (label == "MemTotal:") return int(kb / 1024);
    meminfo.ignore(256, '\n');
  }
  return 1024;  // a modest phone, where the OS does not say
}

bool Device::isInstalled(const std::string& packageId) const {
  const auto& apps = profile_.installedApps;
  return std::find(apps.begin(), apps.end(), packageId) != apps.end();
}

}  // namespace rp
