// A level's records in the store: only improvements are written, bad stored values read as no
// record, and times and stars read the way the panels show them.
#include "game/racecontrol/record_book.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/settings_store.h"

namespace rp {
namespace {

// Puts raw integers in a settings store, runs the record functions on them and reads the raw keys
// back, which fixes the stored form as well as the decisions. Each key is a record's name followed
// by the level's name, and times are stored in hundredths of a second. storeWith() and storedIn()
// spell out the keys of race_01, so they have to change together with kLevel.
constexpr const char* kLevel = "race_01";

// The four stored numbers in the order the case tables list them; time is in hundredths.
struct Stored {
  int time, score, place, stars;
};

std::unique_ptr<SettingsStore> storeWith(const Stored& s) {
  auto store = SettingsStore::inMemory();
  store->setInt("besttime_race_01", s.time);
  store->setInt("bestscore_race_01", s.score);
  store->setInt("bestplace_race_01", s.place);
  store->setInt("stars_race_01", s.stars);
  return store;
}

// Goes through getInt(), which gives 0 for a key that was not written.
Stored storedIn(const SettingsStore& store) {
  return {store.getInt("besttime_race_01"), store.getInt("bestscore_race_01"),
          store.getInt("bestplace_race_01"), store.getInt("stars_race_01")};
}

TEST(RecordBook, AWinKeepsOnlyWhatItImprovesOn) {
  struct Case {
    const char* what;
    WonRun run;
    Stored after;
    bool newTime;
  };
  const Stored before{3000, 300, 2, 2};  // 0:30.00, 300 points, second, two stars
  // Lower is better for time and place, higher for score and stars, and each is judged by itself.
  // 29.995 s is cut to 2999 and beats 3000; 30.004 s is cut to 3000 and only equals it. Without a
  // time, the score of 400 and first place still count.
  const Case cases[] = {
      {"faster, higher, first, three stars", {29.995, 340, 1, 3}, {2999, 340, 1, 3}, true},
      {"slower and lower keeps everything", {41.5, 250, 3, 1}, {3000, 300, 2, 2}, false},
      {"the same time is no new best", {30.004, 300, 2, 2}, {3000, 300, 2, 2}, false},
      {"faster but a lesson's score keeps the score", {20, 0, 1, 3}, {2000, 300, 1, 3}, true},
      {"no time (never let go) writes no time or stars",
       {std::nullopt, 400, 1, 0},
       {3000, 400, 1, 2},
       false},
      {"a time of 0 is no time", {0.0, 300, 2, 0}, {3000, 300, 2, 2}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new store for each case, so one win cannot raise the bar for the next.
    auto store = storeWith(before);
    const Improved set = keepWonRun(*store, kLevel, c.run);
    const Stored after = storedIn(*store);
    EXPECT_EQ(after.time, c.after.time);
    EXPECT_EQ(after.score, c.after.score);
    EXPECT_EQ(after.place, c.after.place);
    EXPECT_EQ(after.stars, c.after.stars);
    EXPECT_EQ(set.time, c.newTime);
  }
}

TEST(RecordBook, BadStoredValuesReadAsNoRecordAndAWinReplacesThem) {
  // The score is negative, place 0 comes before first, and 7 is more stars than there are. The
  // time of -5 is replaced by a text on the next line.
  auto store = storeWith({-5, -1, 0, 7});
  store->setText("besttime_race_01", "fast");  // a text where a number belongs
  const LevelRecord read = readRecord(*store, kLevel);
  EXPECT_FALSE(read.timeHundredths);
  EXPECT_FALSE(read.score);
  EXPECT_FALSE(read.place);
  EXPECT_FALSE(read.stars);

  const Improved set = keepWonRun(*store, kLevel, {95.0, 120, 4, 1});
  // With nothing valid to beat, even fourth place and a single star count as improvements.
  EXPECT_TRUE(set.time && set.score && set.place && set.stars);
  const Stored after = storedIn(*store);
  EXPECT_EQ(after.time, 9500);
  EXPECT_EQ(after.score, 120);
  EXPECT_EQ(after.place, 4);
  EXPECT_EQ(after.stars, 1);
}

TEST(RecordBook, RecordsOfOneLevelLeaveTheOthersAlone) {
  auto store = SettingsStore::inMemory();
  keepWonRun(*store, "river_01", {27.1, 266, 0, 3});
  EXPECT_EQ(store->getInt("besttime_river_01"), 2710);
  // findInt() tells a missing key from a stored 0, which getInt() could not.
  EXPECT_FALSE(store->findInt("bestplace_river_01"));  // no opponents, no place
  EXPECT_FALSE(readRecord(*store, "river_02").timeHundredths);
}

TEST(RecordBook, StarsComeFromTheTimeAgainstTheLevelsThresholds) {
  struct Case {
    double seconds;
    float three, two;
    int stars;
  };
  // A time equal to a threshold still earns its stars: 33.0 gets three, 33.01 two. A threshold of
  // 0 is switched off, so 10 s gets two stars without the first and one without either.
  const Case cases[] = {{33.0, 33, 53, 3}, {33.01, 33, 53, 2}, {53.0, 33, 53, 2},
                        {53.5, 33, 53, 1}, {10, 0, 53, 2},     {10, 0, 0, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(starsFor(c.seconds, c.three, c.two), c.stars) << c.seconds << " s";
}

TEST(RecordBook, TimesReadAsMinutesSecondsAndHundredths) {
  // 31.129 s becomes 3112 hundredths: the rest is cut, not rounded.
  EXPECT_EQ(raceTimeText(hundredthsOf(31.129)), "0:31.12");
  EXPECT_EQ(raceTimeText(hundredthsOf(63.5)), "1:03.50");
  EXPECT_EQ(raceTimeText(hundredthsOf(1e12)), "1440:00.00");  // held to a day
  // Cutting would give 0, which reads as no time, so the result is held to at least 1.
  EXPECT_EQ(hundredthsOf(0.001), 1);                          // a time is always a record
  EXPECT_EQ(starsText(2), "\u2605\u2605\u2606");
}

}  // namespace
}  // namespace rp
