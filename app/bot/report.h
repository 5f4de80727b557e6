#pragma once
// The autopilot's results as a table for people and as JSON for tools.
#include <ostream>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/bot/autopilot.h"

namespace rp::bot {

nlohmann::json toJson(const BotRun& run);
nlohmann::json toJson(const std::vector<BotRun>& runs);
// level, scheme, result, time taken, clock given, score, hits used, place; a line per run.
void printTable(std::ostream& out, const std::vector<BotRun>& runs);

}  // namespace rp::bot
