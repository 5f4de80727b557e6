#pragma once
// The small front-end fixture content (tests/fixtures/frontend) run headless, with the build
// settings and device profile a test chooses.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/runtime.h"
#include "engine/platform/device_profile.h"

namespace rp::testing {

class FrontendApp {
 public:
  FrontendApp();
  bool load(const std::string& scene) { return rt_.loadSceneNow(scene); }
  void frames(int n, float dt = 1.0f / 60);
  void seconds(float s) { frames(int(s * 60 + 0.5f)); }
  void device(DeviceProfile profile);
  // Calls an operation of the first running component of `type`; false when there is none.
  bool call(const std::string& type, const std::string& op, const nlohmann::json& arg = {});
  bool active(const std::string& path) const;
  int store(const std::string& key) { return rt_.store().getInt(key, 0); }
  void setStore(const std::string& key, int value) { rt_.store().setInt(key, value); }
  bool logHas(const std::string& text) const;
  Runtime& rt() { return rt_; }

  static nlohmann::json settings();

 private:
  Runtime rt_;
};

}  // namespace rp::testing
