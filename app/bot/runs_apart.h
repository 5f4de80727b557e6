#pragma once
// Runs played side by side, each in a process of its own: a run owns a whole runtime, and a
// process apiece keeps them from sharing anything.
#include <cstddef>
#include <functional>
#include <vector>

#include "app/bot/autopilot.h"

namespace rp::bot {

// Plays runs 0 to count - 1, at most `jobs` at once, and gives them back in that order. A run
// whose process dies comes back as not done, saying so.
std::vector<BotRun> playApart(size_t count, int jobs, const std::function<BotRun(size_t)>& play);

}  // namespace rp::bot
