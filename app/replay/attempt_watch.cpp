/*
 * Measures one attempt by reading the level's GameManager and its boat. The constructor marks the
 * clock, observe() latches the starting hits and the end, and outcome() compares the present state
 * with those marks.
 */
#include "app/replay/attempt_watch.h"

#include <algorithm>

#include "app/bot/verdict.h"
#include "engine/core/runtime.h"
#include "game/paddling/boat.h"
#include "game/racecontrol/game_manager.h"

namespace rp {

AttemptWatch::AttemptWatch(Runtime& rt) : rt_(rt), startClock_(rt.time().clock()) {}

void AttemptWatch::observe() {
  const GameManager* gm = rt_.findObjectOfType<GameManager>();
  if (!gm) return;
  if (hitsAtStart_ < 0 && gm->boatScript) hitsAtStart_ = gm->boatScript->counthits;
  // The race controller switches its outcome flags off once: the level was cleared or failed.
  if (!gm->LevelClearAd || !gm->LevelFailedAd) over_ = true;
}

RunOutcome AttemptWatch::outcome() const {
  RunOutcome o;
  o.time = rt_.time().clock() - startClock_;
  GameManager* gm = rt_.findObjectOfType<GameManager>();
  if (!gm) return o;
  if (!gm->LevelClearAd) {
    o.result = "won";
    o.score = gm->CurrentScore;
  } else if (!gm->LevelFailedAd) {
    o.result = "failed";
  }
  o.place = bot::finishPlace(rt_, *gm);
  if (const boat* b = gm->boatScript) {
    o.position = b->transform().position();
    // counthits is taken to fall with each hit: 5 at the start and 3 now gives 2. A count that
    // rose gives 0.
    if (hitsAtStart_ >= 0) o.hits = std::max(0, hitsAtStart_ - b->counthits);
  }
  return o;
}

}  // namespace rp
