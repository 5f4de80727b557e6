// Where the in-race tutorial joins the strokes and the race loop. The tutorial code fills these;
// until then a tutorial run paddles and races like any other.
#include "game/racecontrol/game_manager.h"

namespace rp {

void GameManager::tutorialFrameSteps() {}
void GameManager::tutorialMessageTrigger() {}
void GameManager::rightPressTutorialStep() {}
void GameManager::leftPressTutorialStep() {}

}  // namespace rp
