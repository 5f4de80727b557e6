#pragma once
// The device services the game asks about: the running platform, system memory, network
// reachability and installed applications, answered from the device profile.
#include <string>

#include "engine/core/service.h"
#include "engine/platform/device_profile.h"

namespace rp {

class Runtime;

class Device : public Service {
 public:
  static Device& of(Runtime& rt);

  const DeviceProfile& profile() const { return profile_; }
  void setProfile(DeviceProfile profile) { profile_ = std::move(profile); }

  Platform platform() const { return profile_.platform; }
  Reachability reachability() const { return profile_.network; }
  int systemMemoryMB() const;  // the profile's value, else what the OS reports
  // Through the native bridge, which may fail: throws std::runtime_error when it does.
  bool isInstalled(const std::string& packageId) const;

 private:
  DeviceProfile profile_;
};

}  // namespace rp
