// The paddle strokes and the direction toggle of the race controller: the stroke rules live here.
#include "game/racecontrol/game_manager.h"

namespace rp {

void GameManager::Rightpadle() {}
void GameManager::cancelRightpadle() {}
void GameManager::Leftpadle() {}
void GameManager::cancelLeftpadle() {}
void GameManager::farwardRevaerse() {}

}  // namespace rp
