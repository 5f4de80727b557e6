#pragma once
// Brings the ghost of a level's best kept run into each level as it loads, unless the player
// switched ghosts off in Settings (store key "ghosts" 0). A level without a kept run, or whose
// kept run holds no path (an older file), simply has no ghost; a kept run that cannot be read is
// reported once and shows none either.
#include <memory>
#include <set>
#include <string>

#include "app/replay/run_shelf.h"
#include "engine/core/service.h"

namespace rp {

class Runtime;
class RunRecorder;

// The ghost's look: a see-through boat with no body.
inline constexpr const char* kGhostTemplate = "templates/ghost_boat.json";

class GhostLoader : public Service {
 public:
  static GhostLoader& install(Runtime& rt, std::shared_ptr<RunShelf> shelf);
  GhostLoader(Runtime& rt, std::shared_ptr<RunShelf> shelf);

  void sceneLoaded() override;

 private:
  void reportOnce(const std::string& level, const std::string& message);

  Runtime& rt_;
  std::shared_ptr<RunShelf> shelf_;
  std::set<std::string> reported_;  // levels whose kept run was already reported
};

// A player's session: every level attempt recorded and kept on `shelf`, and each level raced
// against the ghost of its best kept run.
RunRecorder& keepRunsAndRaceGhosts(Runtime& rt, const std::string& contentDir,
                                   std::shared_ptr<RunShelf> shelf);

}  // namespace rp
