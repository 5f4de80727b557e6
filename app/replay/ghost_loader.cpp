/*
 * Ties kept runs to the levels being raced. When a scene with a GameManager loads, its best run is
 * taken from the shelf, checked, and handed to a spawned GhostBoat as the path to follow. The
 * recorder's callback keeps runs on the same shelf, so a new best can race at a later load of the
 * level.
 */
#include "app/replay/ghost_loader.h"

#include <iostream>

#include "app/replay/run_recorder.h"
#include "engine/core/runtime.h"
#include "game/racecontrol/game_manager.h"
#include "game/racecontrol/ghost_boat.h"
#include "game/racecontrol/store_keys.h"

namespace rp {

GhostLoader& GhostLoader::install(Runtime& rt, std::shared_ptr<RunShelf> shelf) {
  return rt.addService(std::make_unique<GhostLoader>(rt, std::move(shelf)));
}

GhostLoader::GhostLoader(Runtime& rt, std::shared_ptr<RunShelf> shelf)
    : rt_(rt), shelf_(std::move(shelf)) {}

void GhostLoader::sceneLoaded() {
  if (!rt_.findObjectOfType<GameManager>()) return;  // only levels race a ghost
  // A missing key reads as 1, so ghosts are on by default.
  if (rt_.store().getInt(keys::Ghosts, 1) == 0) return;
  const std::string level = rt_.activeScene().name();
  RunFile best;
  std::string error;
  if (!takeBestRun(*shelf_, level, best, error)) {
    // An empty error means there is no kept run, which earns no warning.
    if (!error.empty()) reportOnce(level, error + "; the level has no ghost");
    return;
  }
  if (best.level != level) {
    reportOnce(level, "the kept run " + shelf_->where(level + ".run") + " is a run of " +
                          best.level + "; the level has no ghost");
    return;
  }
  if (best.ghost.empty()) {
    return reportOnce(level, "the kept run " + shelf_->where(level + ".run") +
                                 " is older than ghosts and holds no path; the level's next best"
                                 " run brings one");
  }
  // Refers into best.ghost, so it must be used before the path is moved out below.
  const GhostSample& first = best.ghost.front();
  GameObject* ghost =
      rt_.instantiate(kGhostTemplate, first.position, headingRotation(first.heading));
  GhostBoat* follower = ghost ? ghost->getComponent<GhostBoat>() : nullptr;
  if (!follower) return reportOnce(level, std::string(kGhostTemplate) + " gives no GhostBoat");
  follower->follow(std::move(best.ghost), best.ghostInterval);
}

void GhostLoader::reportOnce(const std::string& level, const std::string& message) {
  // insert() tells whether the level was new, so reloading it warns no second time, even for
  // another reason.
  if (reported_.insert(level).second) rt_.log().warn("ghost: " + message);
}

RunRecorder& keepRunsAndRaceGhosts(Runtime& rt, const std::string& contentDir,
                                   std::shared_ptr<RunShelf> shelf) {
  GhostLoader::install(rt, shelf);
  return RunRecorder::install(rt, contentDir, [shelf](const RunFile& run) {
    keepRun(*shelf, run, [](const std::string& m) { std::cerr << "riverpaddle: " << m << "\n"; });
  });
}

}  // namespace rp
