#pragma once
// A course of the autopilot's fixture content (tests/fixtures/bot), loaded and started headless.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/scene_io/scene_files.h"
#include "game/racecontrol/game_manager.h"

namespace rp::testing {

inline std::string botFixtures() { return RP_TEST_FIXTURES "/bot"; }

// What a scenario or a command run ended with and printed.
struct Printed {
  int status;
  std::string out, err;
};

class BotCourse {
 public:
  explicit BotCourse(const std::string& scene) : rt_(SettingsStore::inMemory()) {
    std::string error;
    rt_.setSceneSource(std::make_unique<SceneFiles>(botFixtures(), error));
    EXPECT_EQ(error, "");
    EXPECT_TRUE(rt_.loadSceneNow(scene)) << scene;
    rt_.frame(1.0f / 60);  // every component starts
  }
  Runtime& rt() { return rt_; }
  GameManager& manager() { return *rt_.findObjectOfType<GameManager>(); }

 private:
  Runtime rt_;
};

}  // namespace rp::testing
