/*
 * Runs the front end without a window, on an in-memory store, the fixture scenes and made-up build
 * settings. The constructor installs the scene source and settings, so a test can load a scene
 * straight away; another device profile or other settings go in before that load. After it, frames
 * moves the game on, and the remaining helpers press buttons by name and look at the outcome.
 */
#include "tests/game/frontend/frontend_app.h"

#include <gtest/gtest.h>

#include "engine/platform/build_settings.h"
#include "engine/platform/device.h"
#include "engine/scene_io/scene_files.h"

namespace rp::testing {

nlohmann::json FrontendApp::settings() {
  return {{"privacyPolicyAddress", "https://test.example/privacy"},
          {"storePageAddressAndroid", "https://store.example/a?id=rp"},
          {"storePageAddressIos", "https://store.example/i/rp"},
          {"facebookSharePage", "https://one.example/share"},
          {"twitterSharePage", "https://two.example/post"},
          {"tweetTextAndroid", "Race me & win"},
          {"tweetTextIos", "iPhone race"},
          {"shareTitle", "Riverpaddle"},
          {"Android_AppId", "app-a"},
          {"Android_RewardedAdID", "unit-a"},
          {"ios_AppId", "app-i"},
          {"ios_RewardedAdID", "unit-i"},
          {"testDeviceId", "00112233445566778899AABBCCDDEEFF"}};
}

FrontendApp::FrontendApp() : rt_(SettingsStore::inMemory()) {
  rt_.log().setEcho(false);
  std::string error;
  rt_.setSceneSource(
      std::make_unique<SceneFiles>(std::string(RP_TEST_FIXTURES) + "/frontend", error));
  EXPECT_EQ(error, "");
  BuildSettings::of(rt_).set(settings());
}

void FrontendApp::frames(int n, float dt) {
  for (int i = 0; i < n; ++i) rt_.frame(dt);
}

void FrontendApp::device(DeviceProfile profile) { Device::of(rt_).setProfile(std::move(profile)); }

bool FrontendApp::call(const std::string& type, const std::string& op, const nlohmann::json& arg) {
  Component* c = rt_.findComponent(type);
  if (!c) return false;
  CallArg a;
  a.value = arg;
  // The component's own result is passed on, so false need not mean that no component was found.
  return c->call(op, a);
}

bool FrontendApp::active(const std::string& path) const {
  GameObject* o = rt_.find(path);
  // A missing object and one below an inactive parent both give false.
  return o && o->activeInHierarchy();
}

bool FrontendApp::logHas(const std::string& text) const {
  // Searches the lines from earlier frames too, so a match need not come from the latest step.
  for (const auto& line : const_cast<Runtime&>(rt_).log().lines())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace rp::testing
