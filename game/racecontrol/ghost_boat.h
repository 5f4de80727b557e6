#pragma once
// The ghost of the level's best run: a see-through boat that goes where the player's boat went
// in that run, moved along its kept path and never simulated. It has no body and no collider, so
// it cannot push a boat, pass a ring or a finish line, or take a place in the race. Its clock
// starts when the player's boat gets under way (the release in races) and runs in game time, so
// a pause holds it too.
#include <optional>
#include <vector>

#include "engine/core/reflect.h"
#include "game/racecontrol/ghost_path.h"

namespace rp {

class GameManager;

class GhostBoat : public Component {
  RP_COMPONENT(GhostBoat)

 public:
  float interval = 0.1f;  // game seconds between two samples of the path
  float elapsed = 0;      // game seconds since the ghost set off; 0 before

  // Gives the ghost its path and puts it at the path's start.
  void follow(std::vector<GhostSample> path, float sampleInterval);
  const std::vector<GhostSample>& path() const { return path_; }

  void start() override;
  // After the frame's routines, where a race's release happens, so the ghost sets off in the
  // frame its recording did.
  void lateUpdate() override;

 private:
  void place();

  std::vector<GhostSample> path_;
  GameManager* gm_ = nullptr;
  std::optional<double> setOff_;  // the game clock when it set off
};

}  // namespace rp
