/*
 * Turns a finished run into JSON, a one-line sentence or a row of an aligned table, and reads a
 * run back from its JSON. toJson and fromJson are a pair: what one leaves out or writes as null,
 * the other restores as the field's "not known" value, so a key changed in one has to change in
 * the other. Times and positions pass through tenths on the way out, so a run read back is
 * slightly coarser than the one played.
 */
#include "app/bot/report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace rp::bot {
// Halves round away from zero: 31.25 becomes 312.5, then 313, then 31.3.
double tenths(double value) { return std::round(value * 10) / 10; }

namespace {

std::string cell(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}
}  // namespace

nlohmann::json toJson(const BotRun& run) {
  nlohmann::json row{{"level", run.level},
                     {"scheme", schemeName(run.scheme)},
                     {"result", resultName(run.result)},
                     {"timeTaken", tenths(run.timeTaken)},
                     {"clockGiven", run.clockGiven},
                     {"score", run.score},
                     {"hitsUsed", run.hitsUsed},
                     {"place", run.place > 0 ? nlohmann::json(run.place) : nlohmann::json()},
                     {"where", {tenths(run.where.x), tenths(run.where.y), tenths(run.where.z)}},
                     {"skill", skillName(run.player.skill)},
                     {"seed", run.player.seed}};
  if (run.firstRace) row["firstRace"] = true;
  // A negative gap means there is none to report; the key is left out and fromJson puts -1 back.
  if (run.opponentsBehind >= 0) row["opponentsBehind"] = tenths(run.opponentsBehind);
  if (!run.reason.empty()) row["reason"] = run.reason;
  if (!run.headingFor.empty()) row["headingFor"] = run.headingFor;
  return row;
}

BotRun fromJson(const nlohmann::json& row) {
  BotRun run;
  run.level = row.value("level", "");
  parseScheme(row.value("scheme", ""), run.scheme);
  // parseSkill writes only on a match, so an unknown name leaves the run's default skill.
  parseSkill(row.value("skill", "expert"), run.player.skill);
  run.player.seed = row.value("seed", 0u);
  run.firstRace = row.value("firstRace", false);
  const std::string result = row.value("result", "");
  // A missing or unknown result counts as not done, so it can't pass for a win.
  run.result = result == "won" ? Result::Won : result == "failed" ? Result::Failed : Result::NotDone;
  run.reason = row.value("reason", "");
  run.timeTaken = row.value("timeTaken", 0.0);
  run.clockGiven = row.value("clockGiven", 0);
  run.score = row.value("score", 0);
  run.hitsUsed = row.value("hitsUsed", 0);
  // Unlike value(), a lookup by [] on a const row has no fallback, so "place" and "where" must be
  // present; toJson writes both each time, with null for no place, which comes back as 0.
  run.place = row["place"].is_number() ? row["place"].get<int>() : 0;
  run.opponentsBehind = row.value("opponentsBehind", -1.0);
  if (row["where"].is_array() && row["where"].size() == 3)
    run.where = {row["where"][0].get<float>(), row["where"][1].get<float>(),
                 row["where"][2].get<float>()};
  run.headingFor = row.value("headingFor", "");
  return run;
}

nlohmann::json toJson(const std::vector<BotRun>& runs) {
  nlohmann::json all = nlohmann::json::array();
  for (const BotRun& run : runs) all.push_back(toJson(run));
  return all;
}

std::string describe(const BotRun& run) {
  char text[256];
  std::snprintf(text, sizeof text, "%s (%s): %s after %.1f s", run.level.c_str(),
                schemeName(run.scheme), resultName(run.result), run.timeTaken);
  // The reason and the heading are joined on as strings, so the fixed buffer does not limit their
  // length.
  std::string line = text;
  if (!run.reason.empty()) line += ": " + run.reason;
  std::snprintf(text, sizeof text, "; the boat was at (%.1f, %.1f)", run.where.x, run.where.z);
  line += text;
  if (!run.headingFor.empty()) line += " steering for the " + run.headingFor;
  return line;
}

void printTable(std::ostream& out, const std::vector<BotRun>& runs) {
  const std::vector<std::string> head = {"level", "scheme", "result", "time",
                                         "clock", "score",  "hits",   "place"};
  std::vector<std::vector<std::string>> rows = {head};
  for (const BotRun& r : runs) {
    rows.push_back({r.level, schemeName(r.scheme), resultName(r.result),
                    cell("%.1f s", r.timeTaken), cell("%.0f s", r.clockGiven),
                    std::to_string(r.score), std::to_string(r.hitsUsed),
                    r.place > 0 ? std::to_string(r.place) : "-"});
  }
  // Widths need all the rows, header included, before the first is printed. With "31.2 s" the
  // widest time, "time" gets 6 - 4 + 2 = 4 spaces after it; the last column gets none.
  std::vector<size_t> width(head.size(), 0);
  for (auto& row : rows)
    for (size_t c = 0; c < row.size(); ++c) width[c] = std::max(width[c], row[c].size());
  for (auto& row : rows) {
    std::string line;
    for (size_t c = 0; c < row.size(); ++c) {
      line += row[c];
      if (c + 1 < row.size()) line += std::string(width[c] - row[c].size() + 2, ' ');
    }
    out << line << "\n";
  }
}

}  // namespace rp::bot
