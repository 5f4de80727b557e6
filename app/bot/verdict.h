#pragma once
// What the level's state says about how play ended: the player's place at the finish and, for a
// lost level, the likeliest cause.
#include <string>

namespace rp {
class GameManager;
class Runtime;
}  // namespace rp

namespace rp::bot {

// The player's place among the boats counted at a race finish; 1 when a plain finish completed
// the level; 0 when the player never reached a finish.
int finishPlace(Runtime& rt, const GameManager& gm);

// About how many seconds the nearest opponent still needs to the race finish, at its cruise
// speed along the straight line: how much the player won by. Negative when there are no
// opponents or no race finish.
double opponentsBehind(Runtime& rt, const GameManager& gm);

// Why the level failed, as far as the scene shows it.
std::string failureReason(Runtime& rt, const GameManager& gm, bool offerDeclined);

}  // namespace rp::bot
