/*
 * Replays a recorded run: follow() takes the samples and their spacing, and each late frame turns
 * the game time since the ghost set off into a position and heading on that path.
 */
#include "game/racecontrol/ghost_boat.h"

#include "engine/core/runtime.h"
#include "game/racecontrol/game_manager.h"

namespace rp {

RP_REGISTER(GhostBoat)

void GhostBoat::reflect(Reflect<GhostBoat>& r) {
  r.field("interval", &GhostBoat::interval).field("elapsed", &GhostBoat::elapsed);
}

void GhostBoat::follow(std::vector<GhostSample> path, float sampleInterval) {
  path_ = std::move(path);
  if (sampleInterval > 0) interval = sampleInterval;
  setOff_.reset();
  elapsed = 0;
  place();
}

void GhostBoat::start() { gm_ = runtime().findObjectOfType<GameManager>(); }

void GhostBoat::lateUpdate() {
  const double clock = runtime().time().clock();
  // The departure is noted once and holds until follow() clears it; with no GameManager found, the
  // ghost leaves on the first frame.
  if (!setOff_ && (!gm_ || ghostUnderWay(*gm_))) setOff_ = clock;
  if (setOff_) elapsed = float(clock - *setOff_);
  place();
}

void GhostBoat::place() {
  if (path_.empty()) return;
  const GhostSample at = ghostSampleAt(path_, interval, elapsed);
  transform().setPositionAndRotation(at.position, headingRotation(at.heading));
}

}  // namespace rp
