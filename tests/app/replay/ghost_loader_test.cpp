// A level with a kept best run races its ghost: the recording keeps the boat's path from the
// moment it gets under way, and the level brings in the ghost unless Settings switched ghosts
// off. A kept run that gives no path brings no ghost, and never stops the level.
#include "app/replay/ghost_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/replay/run_recorder.h"
#include "app/scenario_hooks.h"
#include "engine/core/runtime.h"
#include "engine/scene_io/scene_files.h"
#include "game/racecontrol/ghost_boat.h"
#include "game/racecontrol/store_keys.h"

namespace rp {
namespace {
namespace fs = std::filesystem;

class KeptGhost : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("rp_ghost_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The game's own content with its services, as a player's session has it.
  void startGame(const std::string& content, std::optional<int> ghostsKey = std::nullopt) {
    rt_ = std::make_unique<Runtime>(SettingsStore::inMemory());
    rt_->log().setEcho(false);
    if (ghostsKey) rt_->store().setInt(keys::Ghosts, *ghostsKey);
    std::string error;
    rt_->setSceneSource(std::make_unique<SceneFiles>(content, error));
    ASSERT_TRUE(error.empty() && scenarioHooks().installServices(*rt_, content, error)) << error;
  }
  void playLevel(const std::string& level, std::optional<int> ghostsKey = std::nullopt) {
    startGame(RP_CONTENT_DIR, ghostsKey);
    GhostLoader::install(*rt_, folderShelf(dir_.string()));
    ASSERT_TRUE(rt_->loadSceneNow(level));
    rt_->frame(1.0f / 60);
  }
  void keepBest(const std::string& bytes) {
    std::ofstream(dir_ / "river_01.run", std::ios::binary) << bytes;
  }
  GhostBoat* ghost() const { return rt_->findObjectOfType<GhostBoat>(); }
  bool logSays(const std::string& text) const {
    for (const std::string& line : rt_->log().lines())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  fs::path dir_;
  std::unique_ptr<Runtime> rt_;
};

RunFile bestRun() {
  RunFile run;
  run.version = RP_VERSION;
  run.level = "river_01";
  run.outcome.result = "won";
  for (int i = 0; i < 50; ++i) run.ghost.push_back({Vec3(0, 0, float(i)), 0});
  return run;
}

TEST_F(KeptGhost, TheBestRunRacesAsAGhostUnlessSwitchedOff) {
  keepBest(encodeRun(bestRun()));
  struct Case {
    std::optional<int> ghosts;
    bool shown;
  } cases[] = {{std::nullopt, true}, {1, true}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ghosts ? std::to_string(*c.ghosts) : "never chosen");
    playLevel("river_01", c.ghosts);
    ASSERT_EQ(ghost() != nullptr, c.shown);
    if (c.shown) {
      EXPECT_EQ(ghost()->path().size(), 50u);
    }
  }
  playLevel("river_02");
  EXPECT_EQ(ghost(), nullptr) << "another level's run is not its ghost";
}

TEST_F(KeptGhost, AKeptRunWithNoPathShowsNoGhostAndSaysWhy) {
  std::ifstream older(RP_TEST_FIXTURES "/runs/river_01_format1.run", std::ios::binary);
  const std::string olderBytes((std::istreambuf_iterator<char>(older)), {});
  RunFile elsewhere = bestRun();
  elsewhere.level = "river_02";
  struct Case {
    const char* name;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"an older format", olderBytes, "older than ghosts"},
      {"a damaged file", encodeRun(bestRun()).substr(0, 40), "cannot be read"},
      {"another level's run", encodeRun(elsewhere), "is a run of river_02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    keepBest(c.bytes);
    playLevel("river_01");
    EXPECT_EQ(ghost(), nullptr);
    EXPECT_TRUE(logSays(c.says));
    EXPECT_TRUE(logSays((dir_ / "river_01.run").string()));
    rt_->frame(1.0f / 60);  // the level plays on
  }
}

// The recording keeps the boat's place ten times a game second from the release in a race and
// from the first frame elsewhere, the first sample where the boat was spawned.
TEST_F(KeptGhost, TheRecordingKeepsThePathFromTheSetOff) {
  struct Case {
    const char* level;
    float seconds;
    size_t samples;  // one at the set-off and ten a second after it
  } cases[] = {{"race", 6, 21}, {"open_water", 2, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const std::string content = RP_TEST_FIXTURES "/game";
    startGame(content);
    std::optional<RunFile> recorded;
    RunRecorder& recorder =
        RunRecorder::install(*rt_, content, [&](const RunFile& run) { recorded = run; });
    ASSERT_TRUE(rt_->loadSceneNow(c.level));
    for (int i = 0; i < int(c.seconds * 60); ++i) rt_->frame(1.0f / 60);
    recorder.finish();
    ASSERT_TRUE(recorded);
    EXPECT_NEAR(double(recorded->ghost.size()), double(c.samples), 1.0);
    ASSERT_FALSE(recorded->ghost.empty());
    const Vec3 spawn = rt_->find("/SpawnPoint")->transform().position();
    EXPECT_LT(glm::length(recorded->ghost.front().position - spawn), 0.5f);
  }
}

}  // namespace
}  // namespace rp
