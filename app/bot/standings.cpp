/*
 * Sums up many runs into one standing per level and scheme label, then writes the standings as
 * JSON or as a table. standings goes over the runs once to count and add up, keeping win times in
 * a list parallel to the standings, and then turns those totals into medians and averages. Until
 * that second pass, hitsUsed holds a sum.
 */
#include "app/bot/standings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/bot/report.h"

namespace rp::bot {
namespace {
// Takes a copy, as sorting reorders it. {30, 40, 70} gives 40; {30, 40, 50, 70} gives (40 + 50) /
// 2 = 45.
double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// The label is also the grouping key, so first races are counted apart from other runs of the same
// scheme.
std::string schemeLabel(const BotRun& run) {
  return std::string(schemeName(run.scheme)) + (run.firstRace ? ", first race" : "");
}

std::string lossesText(const std::map<std::string, int>& losses) {
  std::string text;
  for (const auto& [reason, count] : losses)
    text += (text.empty() ? "" : "; ") + std::to_string(count) + "x " + reason;
  return text.empty() ? "-" : text;
}
}  // namespace

std::vector<Standing> standings(const std::vector<BotRun>& runs) {
  std::vector<Standing> all;
  std::vector<std::vector<double>> winTimes;
  for (const BotRun& run : runs) {
    const std::string scheme = schemeLabel(run);
    auto at = std::find_if(all.begin(), all.end(), [&](const Standing& s) {
      return s.level == run.level && s.scheme == scheme;
    });
    if (at == all.end()) {
      Standing fresh;
      fresh.level = run.level;
      fresh.scheme = scheme;
      all.push_back(fresh);
      // Grows in step with the standings, so one index serves both lists.
      winTimes.emplace_back();
      // Adding to the vector may move its elements, which leaves the old iterator unusable.
      at = all.end() - 1;
    }
    Standing& s = *at;
    ++s.runs;
    s.clockGiven = std::max(s.clockGiven, run.clockGiven);
    s.hitsUsed += run.hitsUsed;
    s.mostHits = std::max(s.mostHits, run.hitsUsed);
    if (run.result == Result::Won) {
      ++s.wins;
      winTimes[size_t(at - all.begin())].push_back(run.timeTaken);
    } else {
      const std::string why = run.reason.empty() ? resultName(run.result) : run.reason;
      // Without a line break find gives npos, and substr then keeps the whole text. Cutting here
      // lets losses that differ only in later lines share a count.
      ++s.losses[why.substr(0, why.find('\n'))];  // its first line says it
    }
  }
  for (size_t i = 0; i < all.size(); ++i) {
    all[i].medianWinTime = median(winTimes[i]);
    all[i].hitsUsed /= std::max(1, all[i].runs);
  }
  return all;
}

// Two wins in three runs give a rate of 0.67. Without a win the median is null, so that its stored
// 0 is not read as a time.
nlohmann::json toJson(const Standing& s) {
  return {{"level", s.level},
          {"scheme", s.scheme},
          {"runs", s.runs},
          {"wins", s.wins},
          {"winRate", std::round(s.winRate() * 100) / 100},
          {"medianWinTime", s.wins > 0 ? nlohmann::json(tenths(s.medianWinTime)) : nlohmann::json()},
          {"clockGiven", s.clockGiven},
          {"hitsUsed", tenths(s.hitsUsed)},
          {"mostHits", s.mostHits},
          {"losses", s.losses}};
}

void printStandings(std::ostream& out, const std::vector<Standing>& all) {
  char line[512];
  std::snprintf(line, sizeof line, "%-10s %-20s %6s %6s %9s %6s %5s  %s\n", "level", "scheme",
                "won", "rate", "median", "clock", "hits", "lost because");
  out << line;
  for (const Standing& s : all) {
    const std::string won = std::to_string(s.wins) + "/" + std::to_string(s.runs);
    // The dash stays when nothing was won, for the same reason as the null in the JSON.
    char median[32] = "-";
    if (s.wins > 0) std::snprintf(median, sizeof median, "%.1f s", s.medianWinTime);
    std::snprintf(line, sizeof line, "%-10s %-20s %6s %5.0f%% %9s %4d s %5.1f  %s\n",
                  s.level.c_str(), s.scheme.c_str(), won.c_str(), s.winRate() * 100, median,
                  s.clockGiven, s.hitsUsed, lossesText(s.losses).c_str());
    out << line;
  }
}

}  // namespace rp::bot
