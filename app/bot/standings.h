#pragma once
// Many seeded runs of the same levels, summed up per level and scheme: how often they were won,
// how long the wins took, the hits they cost and why the others were lost.
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "app/bot/autopilot.h"

namespace rp::bot {

struct Standing {
  std::string level;
  std::string scheme;  // "manual", "auto", or "manual, first race" for a lesson run
  int runs = 0;
  int wins = 0;
  double medianWinTime = 0;  // 0 without a win
  int clockGiven = 0;
  double hitsUsed = 0;  // on average over the runs
  int mostHits = 0;
  std::map<std::string, int> losses;  // by reason
  double winRate() const { return runs > 0 ? double(wins) / runs : 0; }
};

// One standing per level and scheme, in the order they were first played.
std::vector<Standing> standings(const std::vector<BotRun>& runs);

nlohmann::json toJson(const Standing& standing);
// level, scheme, won (of runs), win rate, median time of the wins, clock, hits, losses.
void printStandings(std::ostream& out, const std::vector<Standing>& all);

}  // namespace rp::bot
