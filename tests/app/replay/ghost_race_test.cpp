// Raced again, a level's ghost is where the player's boat was in the kept run at the same time
// after the set-off, between its samples too.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/replay/ghost_loader.h"
#include "app/replay/run_recorder.h"
#include "app/scenario_hooks.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/scene_io/scene_files.h"
#include "game/racecontrol/game_manager.h"
#include "game/racecontrol/ghost_boat.h"
#include "game/racecontrol/store_keys.h"

namespace rp {
namespace {
namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60;
constexpr int kFrames = 6 * 60;

std::unique_ptr<Runtime> freshGame() {
  auto rt = std::make_unique<Runtime>(SettingsStore::inMemory());
  rt->log().setEcho(false);
  rt->store().setInt(keys::Controls, 1);
  rt->store().setInt(keys::TutorialEnd, 3);
  std::string error;
  rt->setSceneSource(std::make_unique<SceneFiles>(RP_CONTENT_DIR, error));
  EXPECT_TRUE(error.empty() && scenarioHooks().installServices(*rt, RP_CONTENT_DIR, error))
      << error;
  return rt;
}

TEST(GhostRace, TheGhostIsWhereTheKeptRunsBoatWasAtTheSameTime) {
  const fs::path dir = fs::temp_directory_path() / ("rp_ghost_race_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The kept run: strokes on alternate sides across the first river, the boat's place noted at
  // every frame.
  std::vector<Vec3> boatAt;
  {
    std::unique_ptr<Runtime> rt = freshGame();
    std::optional<RunFile> kept;
    RunRecorder& recorder =
        RunRecorder::install(*rt, RP_CONTENT_DIR, [&](const RunFile& run) { kept = run; });
    ASSERT_TRUE(rt->loadSceneNow("river_01"));
    Input& input = Input::of(*rt);
    for (int i = 0; i < kFrames; ++i) {
      const Key side = (i / 24) % 2 ? Key::Left : Key::Right;
      if (i % 24 == 0) input.pressKey(side);
      if (i % 24 == 5) input.releaseKey(side);
      rt->frame(kFrame);
      boatAt.push_back(
          rt->findObjectOfType<GameManager>()->CurrentPlayerVehicle->transform().position());
    }
    recorder.finish();
    ASSERT_TRUE(kept);
    ASSERT_GT(glm::length(boatAt.back() - boatAt.front()), 3.0f)
        << "the boat should have moved off";
    std::string error;
    ASSERT_TRUE(saveRun((dir / "river_01.run").string(), *kept, error)) << error;
  }
  // The level again, the player idle: the ghost keeps the kept boat's places frame by frame.
  std::unique_ptr<Runtime> rt = freshGame();
  GhostLoader::install(*rt, folderShelf(dir.string()));
  ASSERT_TRUE(rt->loadSceneNow("river_01"));
  GhostBoat* ghost = rt->findObjectOfType<GhostBoat>();
  ASSERT_NE(ghost, nullptr);
  // Past its last sample, a tenth of a second before the kept run ended, the ghost stops.
  constexpr int kSampledFrames = kFrames - 8;
  float farthest = 0;
  for (int i = 0; i < kSampledFrames; ++i) {
    rt->frame(kFrame);
    farthest = std::max(farthest, glm::length(ghost->transform().position() - boatAt[size_t(i)]));
  }
  // The boat moves in physics steps and the ghost smoothly between samples a tenth of a second
  // apart, kept to the centimetre: a few centimetres apart at most, where a ghost a sample late
  // or early would be twenty.
  EXPECT_LT(farthest, 0.1f);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace rp
