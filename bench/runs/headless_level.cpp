/*
 * Builds a runtime that can play a level with no window: content first, then the overlay, the
 * services and the scene itself. A step that fails returns null, which also destroys the
 * half-built level.
 */
#include "bench/runs/headless_level.h"

#include "app/scenario_hooks.h"
#include "engine/scene_io/scene_files.h"

namespace rp::bench {

std::unique_ptr<HeadlessLevel> HeadlessLevel::open(const LevelSetup& setup, std::string& error) {
  std::unique_ptr<HeadlessLevel> level(new HeadlessLevel(setup));
  Runtime& rt = level->rt_;
  rt.log().setEcho(false);
  rt.random().seed(setup.seed);
  auto files = std::make_unique<SceneFiles>(setup.contentDir, error);
  if (!error.empty()) return nullptr;
  if (!setup.overlayDir.empty() && !files->addOverlay(setup.overlayDir, error)) return nullptr;
  rt.setSceneSource(std::move(files));
  if (rt.buildIndexOf(setup.scene) < 0) {
    error = "no level \"" + setup.scene + "\" in " + setup.contentDir + "/build.json";
    return nullptr;
  }
  if (!scenarioHooks().installServices(rt, setup.contentDir, error)) return nullptr;
  rt.store().setInt("controls", 1);  // the two paddle buttons, which the arrow keys stroke
  if (!level->restart()) {
    error = "the level \"" + setup.scene + "\" did not load";
    // Echo is off, so the log's lines are joined to the error; otherwise the reason for the failed
    // load would not be seen.
    for (const std::string& line : rt.log().lines()) error += "\n  " + line;
    return nullptr;
  }
  return level;
}

bool HeadlessLevel::restart() { return rt_.loadSceneNow(setup_.scene); }

}  // namespace rp::bench
