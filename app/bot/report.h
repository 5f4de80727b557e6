#pragma once
// The autopilot's results as a table for people and as JSON for tools.
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "app/bot/autopilot.h"

namespace rp::bot {

// "river_01 (manual): failed after 31.2 s: out of hits; the boat was at (12.0, 40.5) steering
// for the ring /Rings/Ring2".
std::string describe(const BotRun& run);

// Figures in the tables and the JSON are rounded to a tenth.
double tenths(double value);

nlohmann::json toJson(const BotRun& run);
nlohmann::json toJson(const std::vector<BotRun>& runs);
// A run back from its JSON row, as a process that played it sent it.
BotRun fromJson(const nlohmann::json& row);
// level, scheme, result, time taken, clock given, score, hits used, place; a line per run.
void printTable(std::ostream& out, const std::vector<BotRun>& runs);

}  // namespace rp::bot
