// `riverpaddle export` and `riverpaddle import`: progress goes to a file and comes back whole; a
// file that is not saved progress, or an import without --replace, changes nothing.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/settings_store.h"
#include "tests/support/run_game.h"

namespace rp {
namespace {

namespace fs = std::filesystem;
using test::runGame;

// Runs the export and import commands against a save in a temporary directory and checks their
// exit status, their output and what the save holds afterwards. setSave writes known values
// straight through SettingsStore, and storeFlag points the command at that same database.
// Reopening the store then shows what a command changed, and keptBesideTheSave finds the copies an
// import puts aside.
class ProgressCommands : public ::testing::Test {
 protected:
  // The process id keeps test programs running at once apart. The two paths below are built from
  // this one, so it must be declared before them.
  fs::path dir = fs::temp_directory_path() / ("rp_progress_" + std::to_string(::getpid()));
  std::string save = (dir / "settings.db").string();
  std::string file = (dir / "carried.json").string();

  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Sets just these two keys; any other key already in the save, such as car1, stays.
  void setSave(int coins, int unlocked) {
    auto store = SettingsStore::open(save);
    store->setInt("TotalScore", coins);
    store->setInt("mode1lvlunlock", unlocked);
  }
  // Directory order is unspecified, so callers rely on the count, or on the first entry once they
  // know there is just one.
  std::vector<fs::path> keptBesideTheSave() const {
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().filename().string().starts_with("settings.db.before-import-"))
        kept.push_back(entry.path());
    return kept;
  }
  std::string storeFlag() const { return " --store " + save; }
};

TEST_F(ProgressCommands, ExportThenImportBringsBackTheSameValuesAndKeepsTheReplacedOnes) {
  setSave(420, 6);
  test::CommandOutcome out = runGame("export " + file + storeFlag());
  ASSERT_EQ(out.status, 0) << out.output;
  setSave(5, 2);
  SettingsStore::open(save)->setInt("car1", 1);  // bought after the export: goes with the import

  out = runGame("import " + file + " --replace" + storeFlag());
  ASSERT_EQ(out.status, 0) << out.output;
  {
    // This block ends the store's scope before the next import works on the same database.
    auto store = SettingsStore::open(save);
    EXPECT_EQ(store->getInt("TotalScore"), 420);
    EXPECT_EQ(store->getInt("mode1lvlunlock"), 6);
    // findInt tells a missing key from a stored number: the import must drop keys the file lacks,
    // not merge into the save.
    EXPECT_EQ(store->findInt("car1"), std::nullopt);
  }
  const std::vector<fs::path> kept = keptBesideTheSave();
  ASSERT_EQ(kept.size(), 1u) << out.output;
  EXPECT_NE(out.output.find(kept[0].string()), std::string::npos) << out.output;

  // The kept file is itself an export: importing it undoes the import.
  out = runGame("import " + kept[0].string() + " --replace" + storeFlag());
  ASSERT_EQ(out.status, 0) << out.output;
  auto store = SettingsStore::open(save);
  EXPECT_EQ(store->getInt("TotalScore"), 5);
  EXPECT_EQ(store->getInt("car1"), 1);
}

TEST_F(ProgressCommands, RefusalsChangeNothing) {
  setSave(420, 6);
  ASSERT_EQ(runGame("export " + file + storeFlag()).status, 0);
  std::ofstream(dir / "scene.json") << R"({"objects": []})";
  std::ofstream(dir / "newer.json") << R"({"format": "riverpaddle-progress", "formatVersion": 9,
                                           "gameVersion": "9.0.0", "values": {}})";
  // The save now differs from the exported 420 and 6, so a refused import that still wrote would
  // show in the final checks.
  setSave(5, 2);
  struct Case {
    std::string args;
    int status;
    const char* message;
  };
  // Each case fails for one reason. The first has a good file and lacks just --replace; newer.json
  // has the right format name, so its version 9 is what stops it. The last two name the save by
  // another spelling and by SQLite's write-ahead log beside it.
  const Case cases[] = {
      {"import " + file, 2, "Run again with --replace"},
      {"import " + (dir / "scene.json").string() + " --replace", 2, "not a file of saved progress"},
      {"import " + (dir / "newer.json").string() + " --replace", 2, "newer version of the game"},
      {"import " + (dir / "missing.json").string() + " --replace", 2, "missing.json"},
      {"import " + dir.string() + " --replace", 2, "it is not a file"},
      {"import", 2, "give exactly one file"},
      {"export", 2, "give exactly one file"},
      {"export " + file + " --store " + (dir / "none.db").string(), 2, "there is no save at"},
      {"import " + file + " --force", 2, "unknown flag \"--force\""},
      {"export " + dir.string() + "/./settings.db", 2, "is the save itself"},
      {"export " + save + "-wal", 2, "is the save itself"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // The none.db case brings its own --store, so the fixture's flag is left off there.
    const bool ownStore = c.args.find("--store") != std::string::npos;
    const test::CommandOutcome out = runGame(c.args + (ownStore ? "" : storeFlag()));
    EXPECT_EQ(out.status, c.status) << out.output;
    EXPECT_NE(out.output.find(c.message), std::string::npos) << out.output;
  }
  EXPECT_FALSE(fs::exists(dir / "none.db")) << "exporting must not make a save";
  EXPECT_TRUE(keptBesideTheSave().empty());
  auto store = SettingsStore::open(save);
  EXPECT_EQ(store->getInt("TotalScore"), 5);
  EXPECT_EQ(store->getInt("mode1lvlunlock"), 2);
}

TEST_F(ProgressCommands, ASaveOfANewerVersionIsNotReplacedAndNothingIsKeptAside) {
  setSave(420, 6);
  ASSERT_EQ(runGame("export " + file + storeFlag()).status, 0);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(save.c_str(), &db), SQLITE_OK);
  // SQLite keeps user_version in the database file for the application's use; raising it to 2
  // marks the save as a newer version's.
  EXPECT_EQ(sqlite3_exec(db, "PRAGMA user_version = 2", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  const test::CommandOutcome out = runGame("import " + file + " --replace" + storeFlag());
  // Status 1, not the 2 of the refusals above: the command and file are good, but the save cannot
  // be written.
  EXPECT_EQ(out.status, 1) << out.output;
  EXPECT_NE(out.output.find("cannot be written this session; nothing was changed"),
            std::string::npos)
      << out.output;
  EXPECT_TRUE(keptBesideTheSave().empty());
}

}  // namespace
}  // namespace rp
