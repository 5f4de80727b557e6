/*
 * Reads, compares and writes a level's records in the settings store, and turns times and stars
 * into text. keepWonRun takes one snapshot through readRecord, then judges time, score, place and
 * stars separately against it, so a run may set one record and miss the others. Values outside a
 * record's range are dropped on reading, which lets the next win overwrite them.
 */
#include "game/racecontrol/record_book.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/settings_store.h"
#include "game/racecontrol/store_keys.h"

namespace rp {
namespace {
constexpr int kMostStars = 3;
constexpr double kMostSeconds = 86'400;  // a level's clock is minutes; anything past a day is wild

// Both bounds are inclusive. A missing key and a value out of range give the same answer, so
// callers need not tell them apart.
std::optional<int> stored(const SettingsStore& store, std::string_view prefix,
                          std::string_view level, int lowest, int highest) {
  const std::optional<int> value = store.findInt(keys::recordKey(prefix, level));
  if (!value || *value < lowest || *value > highest) return std::nullopt;
  return value;
}

// Writes `value` when there is no record yet or `better` says it beats the one there.
template <class Better>
bool improve(SettingsStore& store, std::string_view prefix, std::string_view level,
             const std::optional<int>& now, int value, Better better) {
  // Both comparisons passed in are strict, so a tie writes nothing and does not count as an
  // improvement.
  if (now && !better(value, *now)) return false;
  store.setInt(keys::recordKey(prefix, level), value);
  return true;
}
}  // namespace

LevelRecord readRecord(const SettingsStore& store, std::string_view level) {
  // The largest 32-bit int, so in effect only the lower bound of 1 applies.
  constexpr int kAny = 2'147'483'647;
  LevelRecord r;
  r.timeHundredths = stored(store, keys::BestTimePrefix, level, 1, kAny);
  r.score = stored(store, keys::BestScorePrefix, level, 1, kAny);
  r.place = stored(store, keys::BestPlacePrefix, level, 1, kAny);
  r.stars = stored(store, keys::StarsPrefix, level, 1, kMostStars);
  return r;
}

Improved keepWonRun(SettingsStore& store, std::string_view level, const WonRun& run) {
  const LevelRecord now = readRecord(store, level);
  const auto lower = [](int a, int b) { return a < b; };
  const auto higher = [](int a, int b) { return a > b; };
  Improved set;
  // The check matters because hundredthsOf turns a zero or negative time into 1, which would
  // otherwise be stored as an almost unbeatable record.
  if (run.seconds && *run.seconds > 0)
    set.time = improve(store, keys::BestTimePrefix, level, now.timeHundredths,
                       hundredthsOf(*run.seconds), lower);
  if (run.score > 0)
    set.score = improve(store, keys::BestScorePrefix, level, now.score, run.score, higher);
  if (run.place > 0)
    set.place = improve(store, keys::BestPlacePrefix, level, now.place, run.place, lower);
  // Capped at the highest count readRecord accepts; a larger number would be stored but then read
  // back as no record.
  if (run.stars > 0)
    set.stars = improve(store, keys::StarsPrefix, level, now.stars, std::min(run.stars, kMostStars),
                        higher);
  return set;
}

// The stricter threshold is tried first and both are inclusive. With thresholds of 30 and 45, a
// time of 30.0 earns three stars, 30.01 earns two and 50 earns one.
int starsFor(double seconds, float threeStars, float twoStars) {
  if (threeStars > 0 && seconds <= threeStars) return 3;
  if (twoStars > 0 && seconds <= twoStars) return 2;
  return 1;
}

// 31.129 s becomes 3112, and 0.004 s is raised from 0 to 1. The cap comes before the conversion to
// int, so the result is at most 8,640,000 and cannot overflow; NaN fails the first test and gives
// 1.
int hundredthsOf(double seconds) {
  if (!(seconds > 0)) return 1;
  return std::max(1, int(std::floor(std::min(seconds, kMostSeconds) * 100)));
}

// 6105 splits into 1 minute, 61 % 60 = 1 second and 5 hundredths, giving "1:01.05". Minutes are
// not folded into hours, and a negative input prints as zero.
std::string raceTimeText(int hundredths) {
  const int h = std::max(0, hundredths);
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d.%02d", h / 6000, h / 100 % 60, h % 100);
  return text;
}

// A count below 0 gives three dim stars and one above 3 gives three lit ones, so the row keeps its
// length.
std::string starsText(int stars) {
  std::string text;
  for (int i = 0; i < kMostStars; ++i) text += i < stars ? "\u2605" : "\u2606";
  return text;
}

}  // namespace rp
