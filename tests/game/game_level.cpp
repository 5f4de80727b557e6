/*
 * Runs a fixture scene on an in-memory store, so nothing reaches the disk; a test loads a scene,
 * then steps it by fixed frames and searches the log.
 */
#include "tests/game/game_level.h"

#include <gtest/gtest.h>

namespace rp::testing {

GameLevel::GameLevel() : rt_(SettingsStore::inMemory()) {
  std::string error;
  // A failure to open the content is reported through error, so it must still be empty afterwards.
  rt_.setSceneSource(std::make_unique<SceneFiles>(std::string(RP_TEST_FIXTURES) + "/game", error));
  EXPECT_EQ(error, "");
}

bool GameLevel::load(const std::string& scene) { return rt_.loadSceneNow(scene); }

void GameLevel::frames(int n, float dt) {
  for (int i = 0; i < n; ++i) rt_.frame(dt);
}

bool GameLevel::logMentions(const std::string& text) {
  for (const auto& line : rt_.log().lines())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace rp::testing
