#pragma once
// A level's records as the store keeps them, one key per record: the best time taken, the best
// score, the best place in a race and the stars earned. Only a won run sets them and a worse run
// never lowers one. A stored value that is no valid record (negative, out of range, a text) reads
// as none, so a damaged save shows no record rather than nonsense, and the next win replaces it.
#include <optional>
#include <string>
#include <string_view>

namespace rp {

class SettingsStore;

struct LevelRecord {
  std::optional<int> timeHundredths;
  std::optional<int> score;
  std::optional<int> place;  // 1 = first
  std::optional<int> stars;  // 1 to 3
};

// What a won run brings to the records.
struct WonRun {
  std::optional<double> seconds;  // none (or 0 or less) when the boat was never let go
  int score = 0;                  // 0 or less: nothing to keep (a lesson pays nothing)
  int place = 0;                  // 0: a level without opponents
  int stars = 0;                  // 0: no time, so no stars
};

// Which records a run set.
struct Improved {
  bool time = false, score = false, place = false, stars = false;
};

LevelRecord readRecord(const SettingsStore& store, std::string_view level);
// Writes the records the run improves on, and only those.
Improved keepWonRun(SettingsStore& store, std::string_view level, const WonRun& run);

// One star for any win, two within `twoStars` seconds, three within `threeStars`; a threshold of
// 0 or less is out of reach.
int starsFor(double seconds, float threeStars, float twoStars);
// Seconds as whole hundredths, cut rather than rounded as a stopwatch does; at least 1 and at
// most a day, so a time always reads back as a record.
int hundredthsOf(double seconds);

std::string raceTimeText(int hundredths);  // "0:31.12", minutes and seconds
std::string starsText(int stars);          // lit and dim stars, three in all: "★★☆"

}  // namespace rp
