// Ring sequences, the completion panel helper and the loading indicator.
#include <vector>

#include "engine/core/runtime.h"
#include "engine/platform/loading_spinner.h"
#include "game/racecontrol/game_manager.h"
#include "game/racecontrol/object_helpers.h"

namespace rp {
namespace {
// Hides the shown ring and shows the next. Past the last ring the index rests one past the end
// and nothing changes any more.
void advanceRing(const std::vector<GameObject*>& rings, int& shown) {
  if (shown < 0 || shown >= int(rings.size())) return;
  showObject(rings[size_t(shown)], false);
  ++shown;
  if (shown < int(rings.size())) showObject(rings[size_t(shown)], true);
}
}  // namespace

void GameManager::ringsgenerator() { advanceRing(Rings, intcountrings); }

// One ring sequence serves every opponent: whoever passes the shown ring advances it.
void GameManager::Airingsgenerator() { advanceRing(AiRings, intcountAirings); }

void GameManager::starttext() { showObject(LevelCompletePanel, false); }

// The indicator keeps spinning through the scene change; the next scene's start-up stops it.
Routine GameManager::Load() {
  LoadingSpinner& spinner = LoadingSpinner::of(runtime());
  spinner.setStyle(LoadingSpinner::kSmallInverted);
  spinner.start();
  co_await wait(0);
}

}  // namespace rp
