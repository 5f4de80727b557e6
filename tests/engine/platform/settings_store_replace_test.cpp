// Replacing every value at once (an import of saved progress): the save afterwards holds exactly
// the new keys, and a save that cannot take them keeps everything it had, on disk and in memory.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scenario/run_store.h"
#include "tests/engine/platform/settings_store_fixture.h"

namespace rp {
namespace {

using namespace store_test;

// Each row is a key, then an optional integer and an optional text. TotalScore replaces an old
// value, car2 is new, and mode1lvlunlock is left out so that a merge instead of a replacement
// would show.
const std::vector<SettingsRow> kImported = {
    {"TotalScore", 900, std::nullopt}, {"car2", 1, std::nullopt}, {"HasPlaystore", std::nullopt, "True"}};

// Only sets the values; the caller has to commit or close the store before they count as saved.
void fillOld(SettingsStore& store) {
  store.setInt("TotalScore", 40);
  store.setInt("mode1lvlunlock", 4);  // not in the import: must be gone afterwards
  store.setText("HasPlaystore", "False");
}

// Sorted so that the comparison does not depend on the order of values(). A key listed twice would
// stay in twice and fail it.
std::vector<std::string> keysOf(const SettingsStore& store) {
  std::vector<std::string> keys;
  for (const SettingsRow& row : store.values()) keys.push_back(row.key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

// Has to stay in std::sort's byte order, where capitals come before small letters: "TotalScore"
// before "car2".
const std::vector<std::string> kImportedKeys = {"HasPlaystore", "TotalScore", "car2"};

// The full key list catches leftovers that lookups of known keys would miss.
void expectImported(const SettingsStore& store) {
  EXPECT_EQ(keysOf(store), kImportedKeys);
  EXPECT_EQ(store.getInt("TotalScore"), 900);
  EXPECT_EQ(store.getInt("car2"), 1);
  EXPECT_EQ(store.findInt("mode1lvlunlock"), std::nullopt);
  EXPECT_EQ(store.getText("HasPlaystore"), "True");
}

// car2 exists only in the import, so its absence shows that no part of a refused import got in.
void expectOld(const SettingsStore& store) {
  EXPECT_EQ(store.getInt("TotalScore"), 40);
  EXPECT_EQ(store.getInt("mode1lvlunlock"), 4);
  EXPECT_EQ(store.getText("HasPlaystore"), "False");
  EXPECT_EQ(store.findInt("car2"), std::nullopt);
}

TEST(SettingsStoreReplace, TheSaveHoldsExactlyTheNewValuesAfterARestart) {
  TempDir dir;
  const std::string path = dir.file("settings.db");
  {
    auto store = SettingsStore::open(path);
    fillOld(*store);
    store->commit();
    store->setInt("gearslider", 5);  // pending, never committed: goes with the rest
    std::string error;
    ASSERT_TRUE(store->replaceAll(kImported, error)) << error;
    expectImported(*store);
    EXPECT_EQ(store->pendingCount(), 0u);
  }
  expectImported(*SettingsStore::open(path));
}

TEST(SettingsStoreReplace, ASaveThatCannotTakeItKeepsEverything) {
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> hinder;
  };
  // An empty hinder selects the busy case, whose lock can only be taken later, once the store is
  // open.
  const Case cases[] = {
      {"another copy keeps the save busy", {}},
      {"a newer version's save", [](const std::string& path) {
         execSql(path, "PRAGMA user_version = 2");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir.file("settings.db");
    {
      auto store = SettingsStore::open(path);
      fillOld(*store);
    }
    // Runs after the block above has closed its store, so the old values are already in the file.
    if (c.hinder) c.hinder(path);
    const std::string saved = readBytes(path);
    {
      auto store = SettingsStore::open(path);
      std::optional<WriteLock> lock;
      // Declared after the store, so the lock is released before the store closes.
      if (!c.hinder) lock.emplace(path);
      std::string error;
      EXPECT_FALSE(store->replaceAll(kImported, error));
      EXPECT_NE(error.find(path), std::string::npos) << error;
      expectOld(*store);
    }
    if (c.hinder) {
      EXPECT_EQ(readBytes(path), saved);
    }
    expectOld(*SettingsStore::open(path));
  }
}

TEST(SettingsStoreReplace, AScenarioRunsViewReplacesTheSaveUnderneathAndDropsItsOwnChanges) {
  RunStore shared(SettingsStore::inMemory());
  std::unique_ptr<SettingsStore> view = shared.forRun();
  fillOld(shared.save());
  view->setInt("gearslider", 2);  // the run's own change, not yet handed over
  // Before the replacement the view shows the shared values and its own change together.
  EXPECT_EQ(keysOf(*view), (std::vector<std::string>{"HasPlaystore", "TotalScore", "gearslider",
                                                     "mode1lvlunlock"}));
  std::string error;
  ASSERT_TRUE(view->replaceAll(kImported, error)) << error;
  expectImported(*view);
  // A gearslider that was only hidden, not dropped, would reach the shared save with this commit.
  view->commit();
  expectImported(shared.save());
}

}  // namespace
}  // namespace rp
