// A level attempt started from the menu, as a player starts one, replays to the bit in another
// process: the clocks and the part of a fixed step the menu leaves behind are part of the run.
// The ghost of a kept run races along and changes nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/replay/ghost_loader.h"
#include "app/replay/run_recorder.h"
#include "app/scenario_hooks.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/scene_io/scene_files.h"
#include "game/frontend/menu.h"
#include "game/racecontrol/ghost_boat.h"
#include "game/racecontrol/store_keys.h"
#include "tests/support/run_game.h"

namespace rp {
namespace {
namespace fs = std::filesystem;

// Frame times as a window gives them: never quite the fixed step, never twice the same.
float windowFrame(int i) { return 1.0f / 60 + 0.0031f * float((i * 7) % 5) - 0.004f; }

TEST(MenuAttempt, ReplaysToTheBitInAnotherProcess) {
  const fs::path dir =
      fs::temp_directory_path() / ("rp_menu_attempt_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // A best run of the level is kept, so its ghost races the attempt.
  RunFile best;
  best.version = RP_VERSION;
  best.level = "river_01";
  best.outcome.result = "won";
  for (int i = 0; i < 300; ++i) best.ghost.push_back({Vec3(0.1f * float(i), 0, float(i)), 10});
  std::string error;
  ASSERT_TRUE(saveRun((dir / "river_01.run").string(), best, error)) << error;

  Runtime rt(SettingsStore::inMemory());
  rt.log().setEcho(false);
  rt.store().setInt(keys::Controls, 1);  // the paddles, on the arrow keys
  rt.store().setInt(keys::TutorialEnd, 3);
  // The level shows its record beside the time taken, so the run keeps it.
  const std::string record = keys::recordKey(keys::BestTimePrefix, "river_01");
  rt.store().setInt(record, 4200);
  rt.setSceneSource(std::make_unique<SceneFiles>(RP_CONTENT_DIR, error));
  ASSERT_TRUE(error.empty() && scenarioHooks().installServices(rt, RP_CONTENT_DIR, error)) << error;
  GhostLoader::install(rt, folderShelf(dir.string()));
  std::optional<RunFile> attempt;
  RunRecorder& recorder =
      RunRecorder::install(rt, RP_CONTENT_DIR, [&](const RunFile& run) { attempt = run; });
  ASSERT_TRUE(rt.loadSceneNow("menu"));
  int frame = 0;
  for (; frame < 47; ++frame) rt.frame(windowFrame(frame));
  menu* front = rt.findObjectOfType<menu>();
  ASSERT_NE(front, nullptr);
  front->loadScene("river_01");
  rt.frame(windowFrame(frame++));
  ASSERT_EQ(rt.activeScene().name(), "river_01");
  ASSERT_NE(rt.findObjectOfType<GhostBoat>(), nullptr);
  // Strokes on alternate sides, a tap every half second, for eight seconds.
  Input& input = Input::of(rt);
  for (int i = 0; i < 8 * 60; ++i, ++frame) {
    const Key side = (i / 30) % 2 ? Key::Left : Key::Right;
    if (i % 30 == 0) input.pressKey(side);
    if (i % 30 == 6) input.releaseKey(side);
    rt.frame(windowFrame(frame));
  }
  recorder.finish();
  ASSERT_TRUE(attempt);
  EXPECT_GT(attempt->time.clock, 0.5) << "the menu's time is part of the run";
  EXPECT_TRUE(std::any_of(attempt->store.begin(), attempt->store.end(), [&](const StoredValue& v) {
    return v.key == record && v.number == 4200;
  }));
  const std::string file = (dir / "attempt.run").string();
  ASSERT_TRUE(saveRun(file, *attempt, error)) << error;

  test::CommandOutcome replay = test::runGame("replay " + file + " --json");
  ASSERT_EQ(replay.status, 0) << replay.output;
  const nlohmann::json doc = nlohmann::json::parse(replay.output);
  EXPECT_EQ(doc["replayed"], doc["recorded"]);
  EXPECT_TRUE(doc["same"].get<bool>());
  fs::remove_all(dir);
}

}  // namespace
}  // namespace rp
