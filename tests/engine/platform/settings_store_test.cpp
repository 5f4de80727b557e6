/*
 * Runs SettingsStore against real files in throwaway folders, and checks what it keeps, what it
 * refuses to touch and what it reports. Most tests set values, commit them or let the closing
 * store save them, then open the same path again to see what reached the file. Damaged, foreign
 * and newer saves are prepared behind the store's back, with direct SQLite calls or changed bytes,
 * before the store under test opens them. Checks that change limits or privileges, or that need a
 * kill, run in a forked child and reach the parent through a pipe and an exit status. Collected
 * reports must outlive the store that writes to them, so they are declared first.
 */
#include "engine/platform/settings_store.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/engine/platform/settings_store_fixture.h"

namespace rp {
namespace {

using namespace store_test;
namespace fs = std::filesystem;

// Counts the transactions in the store's write-ahead log: each one ends in exactly one frame that
// records the database size. Frames whose salts differ from the header's are from an earlier
// cycle of the log and are not counted.
int walTransactions(const std::string& storePath) {
  // Has to be read while a store is open: SQLite normally folds the log into the database and
  // deletes it when the last connection closes.
  const std::string wal = readBytes(storePath + "-wal");
  // A missing log reads as empty, and one shorter than its 32-byte header holds no frames; both
  // count as 0.
  if (wal.size() < 32) return 0;
  auto word = [&wal](size_t at) {
    uint32_t value = 0;
    // Numbers in the log are big-endian: the bytes 00 00 10 00 give 0x1000 = 4096. The cast to
    // uint8_t keeps bytes from 0x80 up from being sign-extended into the higher bits.
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(wal[at + i]);
    return value;
  };
  // Each frame is a 24-byte header followed by one page, whose size stands at byte 8 of the log.
  // With pages of 4096 bytes a frame takes 4120. A frame cut short at the end fails the loop's
  // bound and is not read.
  const size_t frameSize = 24 + word(8);
  int transactions = 0;
  for (size_t at = 32; at + frameSize <= wal.size(); at += frameSize) {
    // Stopping is enough, with no need to skip ahead: a restarted log is overwritten from the
    // front, so frames of an earlier cycle can only follow the current ones.
    if (word(at + 8) != word(16) || word(at + 12) != word(20)) break;
    if (word(at + 4) != 0) ++transactions;
  }
  return transactions;
}

// --- Values and persistence ---

TEST(SettingsStorePersistence, ValuesSurviveCloseAndReopen) {
  TempDir dir;
  const std::string path = dir.file("data/riverpaddle/settings.db");  // folders not there yet
  struct IntCase {
    std::string key;
    int32_t value;
  };
  // The awkward keys check that a key is treated as plain data: one holds SQL, one is empty, one
  // is not ASCII, and two differ only in case. "both" appears in the texts as well, so neither
  // kind of value may overwrite the other.
  const std::vector<IntCase> ints = {
      {"TotalScore", 1250},
      {"controls", 0},  // a stored 0 is present, unlike a key never written
      {"car3", 1},
      {"Sound", 1},
      {"sound", 7},  // keys are case-sensitive
      {"lowest", std::numeric_limits<int32_t>::min()},
      {"highest", std::numeric_limits<int32_t>::max()},
      {"x'); DROP TABLE settings; --", 42},
      {"", 9},
      {"Überholspur", -3},
      {"both", 5},
  };
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"HasPlaystore", "True"}, {"blank", ""}, {"both", "an int and a text side by side"}};
  {
    Reports reports;
    auto store = SettingsStore::open(path, reports.sink());
    for (const auto& [key, value] : ints) store->setInt(key, value);
    for (const auto& [key, value] : texts) store->setText(key, value);
    EXPECT_TRUE(store->isPersistent());
    EXPECT_TRUE(reports.lines.empty());
  }  // closing saves what is pending
  Reports reports;
  auto store = SettingsStore::open(path, reports.sink());
  // findInt rather than getInt, because getInt returns 0 for a missing key too and would hide the
  // loss of "controls".
  for (const auto& [key, value] : ints) EXPECT_EQ(store->findInt(key), value) << "key " << key;
  for (const auto& [key, value] : texts) EXPECT_EQ(store->getText(key), value) << "key " << key;
  EXPECT_EQ(store->pendingCount(), 0u);
  EXPECT_TRUE(reports.lines.empty());
}

TEST(SettingsStorePersistence, KeysNeverWrittenReadAsAbsentAfterReopen) {
  TempDir dir;
  const std::string path = dir.file("settings.db");
  {
    auto store = SettingsStore::open(path);
    store->setText("HasPlaystore", "True");
    store->setInt("gearslider", 3);
  }
  auto store = SettingsStore::open(path);
  EXPECT_EQ(store->getInt("RewardWacthed"), 0);
  EXPECT_EQ(store->getInt("RewardWacthed", -4), -4);
  EXPECT_EQ(store->findInt("RewardWacthed"), std::nullopt);
  EXPECT_EQ(store->getText("RewardWacthed"), std::nullopt);
  // A key holding only a text has no integer, and the other way round.
  EXPECT_EQ(store->findInt("HasPlaystore"), std::nullopt);
  // The fallback applies to a key that holds only a text, just as to a key that was never written.
  EXPECT_EQ(store->getInt("HasPlaystore", 8), 8);
  EXPECT_EQ(store->getText("gearslider"), std::nullopt);
}

TEST(SettingsStoreInMemory, WorksWithoutAFile) {
  auto store = SettingsStore::inMemory();
  store->setInt("TotalScore", 40);
  store->setText("HasPlaystore", "True");
  EXPECT_EQ(store->getInt("TotalScore"), 40);
  EXPECT_EQ(store->getText("HasPlaystore"), "True");
  EXPECT_EQ(store->pendingCount(), 2u);
  // Without a file a commit still succeeds and clears the pending count. That differs from a store
  // that was given a path it cannot save to, whose commits return false.
  EXPECT_TRUE(store->commit());
  EXPECT_EQ(store->pendingCount(), 0u);
  EXPECT_FALSE(store->isPersistent());
  EXPECT_TRUE(store->path().empty());
}

// --- Writes and commits ---

TEST(SettingsStoreCommit, WriteIsVisibleAtOnceAndReachesTheFileOnCommit) {
  TempDir dir;
  const std::string path = dir.file("settings.db");
  auto store = SettingsStore::open(path);
  store->setInt("TotalScore", 300);
  EXPECT_EQ(store->getInt("TotalScore"), 300);
  EXPECT_EQ(store->pendingCount(), 1u);
  // A second opening sees only what is in the file, as the next run of the game would.
  EXPECT_EQ(SettingsStore::open(path)->findInt("TotalScore"), std::nullopt);

  EXPECT_TRUE(store->commit());
  EXPECT_EQ(store->pendingCount(), 0u);
  // Read while the first store is still open, so it is the commit, not the closing, that brought
  // the value here.
  EXPECT_EQ(SettingsStore::open(path)->findInt("TotalScore"), 300);
}

TEST(SettingsStoreCommit, UnchangedWritesLeaveNothingPendingAndWriteNothing) {
  TempDir dir;
  const std::string path = dir.file("settings.db");
  {
    auto store = SettingsStore::open(path);
    store->setInt("gearslider", 3);
    store->setText("HasPlaystore", "True");
    ASSERT_TRUE(store->commit());
    // Taken after the first commit, as the state the repeated writes below must leave untouched.
    const int transactions = walTransactions(path);
    const std::string wal = readBytes(path + "-wal");

    for (int frame = 0; frame < 5; ++frame) {  // the menu writes its slider every frame
      store->setInt("gearslider", 3);
      store->setText("HasPlaystore", "True");
      EXPECT_EQ(store->pendingCount(), 0u);
      EXPECT_TRUE(store->commit());
    }
    EXPECT_EQ(walTransactions(path), transactions);
    // The bytes are compared as well as the count, since a log rewritten with the same number of
    // transactions would pass the count alone.
    EXPECT_EQ(readBytes(path + "-wal"), wal);
  }
  // Values read from the file at start count as stored too.
  auto store = SettingsStore::open(path);
  // This store has written nothing itself, so equal values can only be recognised by comparing
  // them with what was loaded. The change from 3 to 4 below shows that a real difference is still
  // noticed.
  store->setInt("gearslider", 3);
  store->setText("HasPlaystore", "True");
  EXPECT_EQ(store->pendingCount(), 0u);
  store->setInt("gearslider", 4);
  EXPECT_EQ(store->pendingCount(), 1u);
}

TEST(SettingsStoreCommit, OneCommitWritesEveryChangeInOneTransaction) {
  TempDir dir;
  const std::string path = dir.file("settings.db");
  {
    auto store = SettingsStore::open(path);
    // Setting up a new save may already have logged transactions, so the commit is measured
    // against this count and not against zero.
    const int before = walTransactions(path);
    for (int32_t boat = 1; boat <= 20; ++boat) store->setInt("car" + std::to_string(boat), 1);
    store->setInt("TotalScore", 900);
    store->setInt("TotalScore", 650);  // bought a boat in the same frame
    store->setText("HasPlaystore", "True");
    // Pending changes are counted by key, not by write: 20 boats, one TotalScore although it was
    // set twice, and one text make 22.
    EXPECT_EQ(store->pendingCount(), 22u);

    EXPECT_TRUE(store->commit());
    EXPECT_EQ(walTransactions(path), before + 1);
    EXPECT_EQ(store->pendingCount(), 0u);
  }
  auto store = SettingsStore::open(path);
  for (int32_t boat = 1; boat <= 20; ++boat)
    EXPECT_EQ(store->findInt("car" + std::to_string(boat)), 1);
  EXPECT_EQ(store->getInt("TotalScore"), 650);
  EXPECT_EQ(store->getText("HasPlaystore"), "True");
}

TEST(SettingsStoreCommit, ASaveBusyWithAnotherCopyKeepsChangesPendingWithoutAlarm) {
  TempDir dir;
  const std::string path = dir.file("settings.db");
  Reports reports;
  {
    auto store = SettingsStore::open(path, reports.sink());
    store->setInt("TotalScore", 10);
    ASSERT_TRUE(store->commit());
    for (int turn = 0; turn < 3; ++turn) {  // two copies playing at once take turns like this
      {
        WriteLock lock(path);
        ASSERT_TRUE(lock.locked());
        store->setInt("TotalScore", 20 + turn);
        store->setText("HasPlaystore", "True");
        // Several refused commits in a row, as over several frames. None of them may add a report,
        // which the check after the block confirms.
        for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(store->commit());
        // In the first turn both the score and the text are new, so 2 are pending. From the second
        // turn on the text is already saved and only the score differs: 2 - 1 = 1.
        EXPECT_EQ(store->pendingCount(), 2u - (turn > 0));
        EXPECT_EQ(store->getInt("TotalScore"), 20 + turn);
        EXPECT_EQ(store->getText("HasPlaystore"), "True");
      }
      EXPECT_TRUE(store->commit());
      EXPECT_EQ(store->pendingCount(), 0u);
      EXPECT_EQ(SettingsStore::open(path)->getInt("TotalScore"), 20 + turn);
    }
    WriteLock lock(path);
    store->setInt("TotalScore", 30);
    EXPECT_FALSE(store->commit());
  }  // the lock is released before the store closes, so closing saves 30
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(reports.lines.empty()) << reports.lines.front();
  auto store = SettingsStore::open(path);
  EXPECT_EQ(store->getInt("TotalScore"), 30);
  EXPECT_EQ(store->getText("HasPlaystore"), "True");
}

// A full disk: the files may not grow by another byte, as when the partition is full.
TEST(SettingsStoreCommit, AFullDiskFailsTheCommitOnceAndLosesNothingSaved) {
  TempDir dir;
  const std::string path = dir.file("settings.db");
  // The size limit and the ignored signal apply to a whole process, so they are set in a child and
  // cannot disturb the other tests. A failed EXPECT in the child would not reach the parent's
  // results; check() gathers the text that runInChild sends back instead.
  const ChildResult child = runInChild([&](std::string& failures) {
    auto check = [&failures](bool ok, const char* what) {
      if (!ok) failures += std::string(what) + "\n";
    };
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing the game
    std::vector<std::string> reports;
    {
      auto store = SettingsStore::open(path, [&](const std::string& l) { reports.push_back(l); });
      store->setInt("TotalScore", 650);
      check(store->commit(), "the first commit saves");
      rlimit full{};
      getrlimit(RLIMIT_FSIZE, &full);
      // Only the soft limit is lowered below. The hard limit stays as it was, so the process may
      // raise the soft one again without special rights.
      const rlimit roomy = full;
      // The limit holds for each file separately. Taking the larger of the two sizes leaves
      // everything already written within bounds.
      full.rlim_cur = std::max(fs::file_size(path), fs::file_size(path + "-wal"));
      setrlimit(RLIMIT_FSIZE, &full);
      store->setInt("TotalScore", 700);
      // 64 KiB of text makes the commit need far more room than a changed number would.
      store->setText("HasPlaystore", std::string(64 * 1024, 'x'));
      for (int frame = 0; frame < 5; ++frame) check(!store->commit(), "a commit on a full disk fails");
      // Reports are counted through the whole sequence: 1 after the first outage, 2 once saving
      // works again, 3 after the second outage. Repeated failures within one outage add nothing.
      check(reports.size() == 1, "the full disk is reported once");
      check(!reports.empty() && reports[0].find("saving failed") != std::string::npos,
            "the report says saving failed");
      check(store->getInt("TotalScore") == 700, "the game still sees its new values");
      check(store->pendingCount() == 2, "the changes wait for room");
      // A second store reads the file while the limit still holds, so the 650 comes from the file
      // and not from the first store's memory.
      check(SettingsStore::open(path)->getInt("TotalScore") == 650, "what was saved is intact");
      setrlimit(RLIMIT_FSIZE, &roomy);
      check(store->commit(), "once there is room again the changes are saved");
      check(reports.size() == 2, "and saving working again is reported");

      full.rlim_cur = std::max(fs::file_size(path), fs::file_size(path + "-wal"));
      setrlimit(RLIMIT_FSIZE, &full);
      store->setText("HasPlaystore", std::string(128 * 1024, 'y'));
      for (int frame = 0; frame < 5; ++frame) check(!store->commit(), "the disk is full again");
      check(reports.size() == 3, "a new outage is reported again, once");
      setrlimit(RLIMIT_FSIZE, &roomy);
      // Puts back the text that was saved before the second outage. After closing, the file must
      // hold these 64 KiB and not the refused 128 KiB.
      store->setText("HasPlaystore", std::string(64 * 1024, 'x'));
    }
    auto reopened = SettingsStore::open(path);
    check(reopened->getInt("TotalScore") == 700, "the late commit reached the file");
    check(reopened->getText("HasPlaystore").value_or("").size() == 64 * 1024, "so did the text");
    return failures.empty() ? 0 : 1;
  });
  EXPECT_EQ(child.exitCode, 0) << child.failures;
  EXPECT_TRUE(asidesOf(path).empty()) << "a full disk is no reason to move the save aside";
}

// --- Damaged and foreign files ---

void makeForeignDatabase(const std::string& path) {
  execSql(path,
          "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1)");
}

// The table has a plausible name and shape but the file lacks this game's stamp, so matching
// columns alone must not make it ours.
void makeLookalikeDatabase(const std::string& path) {
  execSql(path,
          "CREATE TABLE settings (key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT);"
          "INSERT INTO settings VALUES ('TotalScore', 5, NULL)");
}

// The header stamp every save of this game carries.
constexpr const char* kOurStamp = "PRAGMA application_id = 1381003124;";

// The reverse of the lookalike: stamp and version fit, but the columns do not, so the stamp alone
// must not be enough either.
void makeOurSaveWithAnotherTableShape(const std::string& path) {
  execSql(path, (std::string(kOurStamp) +
                 "PRAGMA user_version = 1;"
                 "CREATE TABLE settings (name TEXT PRIMARY KEY, value INTEGER);"
                 "INSERT INTO settings VALUES ('TotalScore', 5)")
                    .c_str());
}

void makeOurSaveWithoutItsTable(const std::string& path) {
  execSql(path, (std::string(kOurStamp) + "PRAGMA user_version = 1; CREATE TABLE other (x)").c_str());
}

void makeStoreWithDamagedPages(const std::string& path) {
  {
    auto store = SettingsStore::open(path);
    // Enough rows to spread the table over several pages; the size check below makes sure there
    // are pages to damage.
    for (int i = 0; i < 300; ++i)
      store->setInt("a rather long key for page " + std::to_string(i), i);
  }
  std::string bytes = readBytes(path);
  ASSERT_GT(bytes.size(), 3 * 4096u);
  // Overwrites the second and third page, bytes 4096 to 12287, with noise of the same length. The
  // first page with the file header stays intact, so the file still looks like a proper save at
  // first sight. The fixed seed makes each run damage it alike.
  bytes.replace(4096, 2 * 4096, randomBytes(2 * 4096, 7));
  writeBytes(path, bytes);
}

// Breaks the free-space list of every b-tree page but the first. Reading the rows does not notice;
// the first commit that has to find room in such a page would.
void makeStoreWithDamagedFreeSpace(const std::string& path) {
  {
    auto store = SettingsStore::open(path);
    store->setInt("TotalScore", 5);
  }
  std::string bytes = readBytes(path);
  constexpr size_t kPage = 4096;
  // Whole pages only, so that the loop can read and change the first bytes of each page without
  // running past the end.
  ASSERT_EQ(bytes.size() % kPage, 0u);
  for (size_t page = kPage; page < bytes.size(); page += kPage) {
    const uint8_t type = static_cast<uint8_t>(bytes[page]);
    // These are the four type bytes SQLite gives to b-tree pages; a page of another kind has no
    // free-block list at this place. The first page is left out because its b-tree header comes
    // after the 100-byte file header.
    if (type != 2 && type != 5 && type != 10 && type != 13) continue;
    // The two bytes form the big-endian offset 0x0ffe = 4094. A free block takes at least 4 bytes,
    // so it would end at 4098, beyond the 4096 bytes of the page.
    bytes[page + 1] = static_cast<char>(0x0f);  // first free block past the page's end
    bytes[page + 2] = static_cast<char>(0xfe);
  }
  writeBytes(path, bytes);
}

// A copy cut short, as by a full memory card or a crash while copying the save between devices.
void makeTruncatedStore(const std::string& path, size_t keep) {
  {
    auto store = SettingsStore::open(path);
    for (int i = 0; i < 300; ++i) store->setInt("a rather long key for page " + std::to_string(i), i);
  }
  std::string bytes = readBytes(path);
  // If the file were no longer than `keep`, nothing would be cut and the case would test a healthy
  // save.
  ASSERT_GT(bytes.size(), keep);
  // Keeping 5096 bytes leaves the first page and 1000 bytes of the second. Keeping 60 does not
  // even leave the 100-byte file header whole.
  writeBytes(path, bytes.substr(0, keep));
}

TEST(SettingsStoreDamagedFile, IsMovedAsideUnchangedAndAFreshStoreIsUsed) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
  };
  const std::vector<Case> cases = {
      {"random bytes", [](const std::string& p) { writeBytes(p, randomBytes(8192, 1)); }},
      {"another program's database", makeForeignDatabase},
      {"a lookalike settings table", makeLookalikeDatabase},
      {"our save with another table shape", makeOurSaveWithAnotherTableShape},
      {"our save without its table", makeOurSaveWithoutItsTable},
      {"a store with damaged pages", makeStoreWithDamagedPages},
      {"a store with a damaged free-space list", makeStoreWithDamagedFreeSpace},
      {"a store cut off mid-page", [](const std::string& p) { makeTruncatedStore(p, 4096 + 1000); }},
      {"a store cut off in its header", [](const std::string& p) { makeTruncatedStore(p, 60); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file("settings.db");
    c.make(path);
    // Read before the store opens the file, as the copy moved aside must match it byte for byte.
    const std::string original = readBytes(path);
    {
      Reports reports;
      auto store = SettingsStore::open(path, reports.sink());
      const std::vector<std::string> asides = asidesOf(path);
      ASSERT_EQ(asides.size(), 1u);
      EXPECT_EQ(readBytes(asides[0]), original);
      ASSERT_EQ(reports.lines.size(), 1u);
      // The report has to name the new place, or the player could not find the old file again.
      EXPECT_NE(reports.lines[0].find(asides[0]), std::string::npos) << reports.lines[0];

      EXPECT_TRUE(store->isPersistent());
      // Several of these files hold a TotalScore of 5, so its absence shows that nothing was
      // carried over from a rejected file.
      EXPECT_EQ(store->findInt("TotalScore"), std::nullopt);
      store->setInt("TotalScore", 77);
      EXPECT_TRUE(store->commit());
    }
    // The replacement must pass as an ordinary save on the next start: 77 is read back and nothing
    // is reported.
    Reports reports;
    EXPECT_EQ(SettingsStore::open(path, reports.sink())->getInt("TotalScore"), 77);
    EXPECT_TRUE(reports.lines.empty());
  }
}

TEST(SettingsStoreDamagedFile, ForeignFileTakesItsUnfinishedLogAside) {
  TempDir dir;
  const std::string path = dir.file("settings.db");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // By default the last connection to close would move the log's content into the database and
  // delete the log, leaving nothing unfinished to test.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "CREATE TABLE scores (points INTEGER); INSERT INTO scores VALUES (1)", nullptr,
               nullptr, nullptr);
  sqlite3_close(db);  // as if that program had crashed: its data is still only in the log
  const std::string file = readBytes(path);
  const std::string log = readBytes(path + "-wal");
  // Makes sure the setup worked; with an empty log the comparison below would prove nothing.
  ASSERT_FALSE(log.empty());

  auto store = SettingsStore::open(path);
  const std::vector<std::string> asides = asidesOf(path);
  ASSERT_EQ(asides.size(), 1u);
  EXPECT_EQ(readBytes(asides[0]), file);
  // The log keeps its suffix behind the new name, because SQLite finds a database's log by that
  // name. Left at the old path, it would lie beside the fresh store.
  EXPECT_EQ(readBytes(asides[0] + "-wal"), log);
  store->setInt("TotalScore", 3);
  EXPECT_TRUE(store->commit());
}

TEST(SettingsStoreDamagedFile, EveryMovedFileIsKeptWhenDamageRepeats) {
  TempDir dir;
  const std::string path = dir.file("settings.db");
  std::vector<std::string> originals;
  for (uint32_t seed = 1; seed <= 3; ++seed) {  // well within one second: same time stamp
    originals.push_back(randomBytes(4096, seed));
    writeBytes(path, originals.back());
    // The temporary store closes at the end of this statement, so the next round can overwrite the
    // fresh save it left at the path.
    SettingsStore::open(path);
  }
  std::vector<std::string> kept;
  for (const std::string& aside : asidesOf(path)) kept.push_back(readBytes(aside));
  // Folders are listed in no particular order, so both lists are sorted before comparing. An
  // overwritten file would leave fewer than three entries.
  std::sort(kept.begin(), kept.end());
  std::sort(originals.begin(), originals.end());
  EXPECT_EQ(kept, originals);
}

TEST(SettingsStoreDamagedFile, EmptyFileIsTakenAsANewStore) {
  TempDir dir;
  const std::string path = dir.file("settings.db");
  writeBytes(path, "");
  Reports reports;
  {
    auto store = SettingsStore::open(path, reports.sink());
    store->setInt("policyshow", 1);
  }
  EXPECT_EQ(SettingsStore::open(path, reports.sink())->getInt("policyshow"), 1);
  EXPECT_TRUE(reports.lines.empty());
  // No bytes at all means there is nothing to rescue, unlike the save cut to 60 bytes above, which
  // is moved aside.
  EXPECT_TRUE(asidesOf(path).empty());
}

// --- Saves this version must not write ---

TEST(SettingsStoreNewerSave, IsReadButNeverWrittenOrMoved) {
  struct Case {
    const char* name;
    const char* change;  // what the newer version did to a save of ours
    std::optional<int32_t> readsAs;
  };
  // With only the version raised, the known table is still there and 120 can be read. With the
  // table renamed there is nothing to read, but the file must be left alone all the same.
  const std::vector<Case> cases = {
      {"the next version", "PRAGMA user_version = 2", 120},
      {"a version with another table",
       "PRAGMA user_version = 7; ALTER TABLE settings RENAME TO settings_v7", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file("settings.db");
    // The temporary store saves the value as it closes, so the change below is made to a finished
    // save.
    SettingsStore::open(path)->setInt("TotalScore", 120);
    execSql(path, c.change);
    const std::string saved = readBytes(path);
    Reports reports;
    {
      auto store = SettingsStore::open(path, reports.sink());
      EXPECT_FALSE(store->isPersistent());
      EXPECT_EQ(store->findInt("TotalScore"), c.readsAs);
      store->setInt("TotalScore", 150);  // the game plays on with its changes in memory
      EXPECT_EQ(store->getInt("TotalScore"), 150);
      EXPECT_FALSE(store->commit());
      // commit() returned false because nothing reached the file. The exit commit returns true
      // because the one report made on opening already covers these changes.
      EXPECT_TRUE(store->commitAtExit()) << "the player was told at start";
    }
    ASSERT_EQ(reports.lines.size(), 1u);
    EXPECT_NE(reports.lines[0].find("newer version"), std::string::npos) << reports.lines[0];
    // Compares the whole file, so even a change that leaves the stored values alone, such as a new
    // version stamp, would fail.
    EXPECT_EQ(readBytes(path), saved);
    EXPECT_TRUE(asidesOf(path).empty());
  }
}

TEST(SettingsStoreSideFiles, AnUnusableSideFileKeepsTheRunInMemoryAndTheSaveInPlace) {
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    SCOPED_TRACE(suffix);
    TempDir dir;
    const std::string path = dir.file("settings.db");
    SettingsStore::open(path)->setInt("TotalScore", 120);
    const std::string saved = readBytes(path);
    const std::string side = path + suffix;
    // A folder at the side file's name cannot be opened as a file, which stands in for any side
    // file SQLite cannot use.
    fs::create_directory(side);
    Reports reports;
    {
      auto store = SettingsStore::open(path, reports.sink());
      EXPECT_FALSE(store->isPersistent());
      EXPECT_EQ(store->getInt("TotalScore"), 120) << "the save is still read";
      store->setInt("TotalScore", 150);
    }
    ASSERT_EQ(reports.lines.size(), 1u);
    EXPECT_NE(reports.lines[0].find(side), std::string::npos) << reports.lines[0];
    EXPECT_NE(reports.lines[0].find("memory only"), std::string::npos) << reports.lines[0];
    // Checked after the store has closed, because closing is the last moment at which the 150
    // could have been written.
    EXPECT_EQ(readBytes(path), saved);
    EXPECT_TRUE(asidesOf(path).empty());
    EXPECT_TRUE(fs::is_directory(side));

    // remove() deletes a folder only when it is empty, which this one still is.
    fs::remove(side);  // once it is gone the same save is used again
    EXPECT_TRUE(SettingsStore::open(path)->isPersistent());
  }
}

// --- Texts ---

TEST(SettingsStoreTexts, EveryTextLeavesTheStoreAsUtf8) {
  struct Case {
    const char* name;
    std::string stored;
    std::string read;
  };
  const std::string bad = "\xEF\xBF\xBD";  // U+FFFD
  // Every byte that belongs to no valid sequence turns into one U+FFFD of its own: the three bytes
  // ED A0 80 give three of them, and the unfinished E2 82 gives two.
  const std::vector<Case> cases = {
      {"plain", "True", "True"},
      {"two, three and four bytes", "\xC3\x9C\xE2\x82\xAC\xF0\x9F\x9A\xA3",
       "\xC3\x9C\xE2\x82\xAC\xF0\x9F\x9A\xA3"},
      {"a byte no sequence starts with", "A\xFF", "A" + bad},
      {"a stray continuation byte", "\x80Z", bad + "Z"},
      {"an overlong slash", "\xC0\xAF", bad + bad},
      {"a UTF-16 surrogate", "\xED\xA0\x80", bad + bad + bad},
      {"past U+10FFFF", "\xF4\x90\x80\x80", bad + bad + bad + bad},
      {"cut short at the end", "ok\xE2\x82", "ok" + bad + bad},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto memory = SettingsStore::inMemory();
    memory->setText("HasPlaystore", c.stored);
    EXPECT_EQ(memory->getText("HasPlaystore"), c.read);

    TempDir dir;
    const std::string path = dir.file("settings.db");
    // Opening and closing a store creates the settings table that the insert below needs.
    SettingsStore::open(path)->setInt("TotalScore", 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // Goes around setText, so the raw bytes reach the file unmended and the loading side has to
    // deal with them.
    sqlite3_prepare_v2(db, "INSERT INTO settings VALUES ('k', NULL, ?1)", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, c.stored.data(), int(c.stored.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
    sqlite3_finalize(stmt);
    sqlite3_close(db);

    Reports reports;
    auto store = SettingsStore::open(path, reports.sink());
    EXPECT_EQ(store->getText("k"), c.read);
    // dump() throws on invalid UTF-8 by default, so this checks the result with a second judge
    // besides the expected bytes.
    EXPECT_NO_THROW(nlohmann::json(store->getText("k").value_or("")).dump());
    const bool mended = c.stored != c.read;
    // A text is reported only if reading changed it, and the report then names its key in quotes.
    ASSERT_EQ(reports.lines.size(), mended ? 1u : 0u);
    if (mended) {
      EXPECT_NE(reports.lines[0].find("\"k\""), std::string::npos) << reports.lines[0];
    }
    EXPECT_TRUE(store->isPersistent());
  }
}

// --- Places that cannot be written ---

TEST(SettingsStoreUnwritable, FolderThatCannotBeCreatedKeepsValuesInMemory) {
  TempDir dir;
  // A plain file stands where a folder is needed, so creating the path below it fails for every
  // user, root included.
  const std::string blocker = dir.file("blocker");
  writeBytes(blocker, "a file where the data folder should be");
  Reports reports;
  auto store = SettingsStore::open(blocker + "/riverpaddle/settings.db", reports.sink());
  EXPECT_EQ(reports.lines.size(), 1u);
  EXPECT_FALSE(store->isPersistent());

  store->setInt("TotalScore", 5);
  store->setText("HasPlaystore", "True");
  for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(store->commit());
  EXPECT_EQ(store->getInt("TotalScore"), 5);
  EXPECT_EQ(store->getText("HasPlaystore"), "True");
  // Closes the store before the reports are counted again, so that a second report made while
  // closing would be noticed.
  store.reset();
  EXPECT_EQ(reports.lines.size(), 1u);
  EXPECT_EQ(readBytes(blocker), "a file where the data folder should be");
}

// Has to differ from 0 and 1, which the child returns for passed and failed checks, and from 126
// or less it still fits an exit status.
constexpr int kSkipped = 77;
constexpr uid_t kNobody = 65534;

TEST(SettingsStoreUnwritable, AFolderGivenAsTheStoreIsLeftWhereItIs) {
  TempDir dir;
  const std::string folder = dir.file("Documents");
  fs::create_directories(folder + "/holiday");
  writeBytes(folder + "/holiday/notes.txt", "keep me");
  Reports reports;
  {
    auto store = SettingsStore::open(folder, reports.sink());
    EXPECT_FALSE(store->isPersistent());
    store->setInt("TotalScore", 5);
    EXPECT_EQ(store->getInt("TotalScore"), 5);
  }
  EXPECT_EQ(readBytes(folder + "/holiday/notes.txt"), "keep me");
  // Looks next to the folder, where a store that took it for a damaged file would have put it.
  EXPECT_TRUE(asidesOf(folder).empty());
  EXPECT_EQ(entriesIn(dir.path()), 1u) << "nothing was moved or created next to it";
  ASSERT_EQ(reports.lines.size(), 1u);
  EXPECT_NE(reports.lines[0].find("not a save file"), std::string::npos) << reports.lines[0];
}

TEST(SettingsStoreUnwritable, ReadOnlyFolderShowsSavedValuesAndKeepsChangesInMemory) {
  TempDir dir;
  const std::string path = dir.file("settings.db");
  SettingsStore::open(path)->setInt("TotalScore", 120);
  const std::string saved = readBytes(path);
  // Reading and entering stay allowed, so the saved values can be loaded, but no file can be
  // created or renamed in the folder.
  ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);

  // Runs in a child because giving up root cannot be undone. The groups go first and the user
  // last: once the user id has changed, the process may no longer change its groups.
  const ChildResult child = runInChild([&](std::string& failures) {
    // Root writes anywhere, so the child becomes an ordinary user when it can.
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
      return kSkipped;
    }
    // Asks the system itself, in case this user can write into the folder despite its mode; the
    // test would then have nothing to show.
    if (access(dir.path().c_str(), W_OK) == 0) return kSkipped;
    auto check = [&failures](bool ok, const char* what) {
      if (!ok) failures += std::string(what) + "\n";
    };
    std::vector<std::string> reports;
    auto store = SettingsStore::open(path, [&](const std::string& l) { reports.push_back(l); });
    check(reports.size() == 1, "opening reports the read-only folder once");
    check(!store->isPersistent(), "the store knows it cannot save");
    check(store->getInt("TotalScore") == 120, "saved values are still shown");
    store->setInt("TotalScore", 150);
    check(store->getInt("TotalScore") == 150, "writes are visible in memory");
    for (int frame = 0; frame < 3; ++frame) check(!store->commit(), "commit admits nothing saved");
    store.reset();
    check(reports.size() == 1, "later commits and closing report nothing more");
    return failures.empty() ? 0 : 1;
  });
  // Comes before the skip, so the folder is writable again whichever way the test ends.
  chmod(dir.path().c_str(), 0755);
  if (child.exitCode == kSkipped) GTEST_SKIP() << "this user can write into a read-only folder";
  EXPECT_EQ(child.exitCode, 0) << child.failures;
  EXPECT_EQ(readBytes(path), saved);
  // The single entry is the save itself, so not even a log or index was left beside it.
  EXPECT_EQ(entriesIn(dir.path()), 1u) << "nothing was created or moved in the folder";
}

// --- Another thread ---

TEST(SettingsStoreThreads, WritesFromAnotherThreadEndUpCommitted) {
  TempDir dir;
  const std::string path = dir.file("settings.db");
  // Every key is written once, so a write lost while a commit was in flight is never repaired by
  // a later one.
  constexpr int32_t kWrites = 3000;
  auto keyOf = [](int32_t i) { return "reward" + std::to_string(i); };
  int32_t frames = 0;
  {
    auto store = SettingsStore::open(path);
    // Holds the writer back until a first commit has run, so that its writes overlap with commits
    // instead of finishing before them.
    std::atomic<bool> committing{false};
    std::atomic<bool> writerDone{false};
    std::thread sdk([&] {  // the advertising SDK's callback thread
      while (!committing) std::this_thread::yield();
      for (int32_t i = 1; i <= kWrites; ++i) {
        store->setInt(keyOf(i), i);
        // Written by this thread alone and in rising order, so the other thread must never see it
        // fall.
        store->setInt("RewardWacthed", i);
        std::this_thread::yield();
      }
      writerDone = true;
    });
    bool everyCommitSucceeded = true;
    bool readsNeverWentBack = true;
    int32_t lastSeen = 0;
    while (!writerDone) {
      const int32_t seen = store->getInt("RewardWacthed");
      readsNeverWentBack = readsNeverWentBack && seen >= lastSeen;
      lastSeen = seen;
      store->setInt("frame", ++frames);
      // The commit stands on the left of && so that it still runs after an earlier one has failed.
      everyCommitSucceeded = store->commit() && everyCommitSucceeded;
      committing = true;
    }
    // The loop can end with writes still pending. The writer has to be finished before the store
    // goes out of scope, and closing then saves the rest.
    sdk.join();
    EXPECT_TRUE(everyCommitSucceeded);
    EXPECT_TRUE(readsNeverWentBack);
  }
  auto store = SettingsStore::open(path);
  int32_t missing = 0;
  // A missing key reads as 0, and i starts at 1, so each lost write adds exactly one.
  for (int32_t i = 1; i <= kWrites; ++i) missing += store->getInt(keyOf(i)) != i;
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(store->getInt("RewardWacthed"), kWrites);
  EXPECT_EQ(store->getInt("frame"), frames);
}

// --- Durability ---

bool readFrame(int fd, int32_t& frame) {
  char* into = reinterpret_cast<char*>(&frame);
  size_t have = 0;
  // A pipe may deliver fewer bytes than asked for, so the number is put together over as many
  // reads as it takes.
  while (have < sizeof frame) {
    const ssize_t got = read(fd, into + have, sizeof frame - have);
    // The end of the pipe or an error ends the reading. `frame` may then be partly overwritten, so
    // callers use it only after true.
    if (got <= 0) return false;
    have += static_cast<size_t>(got);
  }
  return true;
}

// A game that plays frames until it is killed, telling the parent after every finished commit.
[[noreturn]] void playFramesUntilKilled(const std::string& path, int signalFd) {
  auto store = SettingsStore::open(path);
  // Goes on from the last saved frame, so the "seen" keys run without a gap from 1 across all
  // rounds.
  for (int32_t frame = store->getInt("frame") + 1; frame < 1000000; ++frame) {
    store->setInt("frame", frame);
    store->setInt("distance", frame * 3);
    store->setInt("coins", frame * 7);
    store->setInt("seen" + std::to_string(frame), frame);
    if (!store->commit()) _exit(2);
    // Sent only after the commit has returned, so the parent never hears of a frame that was not
    // committed.
    if (write(signalFd, &frame, sizeof frame) != sizeof frame) _exit(3);
  }
  _exit(0);
}

TEST(SettingsStoreDurability, EveryCompletedCommitSurvivesSigkill) {
  TempDir dir;
  const std::string path = dir.file("settings.db");
  // All rounds share one save, so later ones also start from a file that a killed game left
  // behind.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      playFramesUntilKilled(path, fds[1]);
    }
    // With this end still open in the parent, the reading after the kill would never reach the end
    // of the pipe and would hang.
    close(fds[1]);
    int32_t lastCommitted = 0;
    int32_t frame = 0;
    // Listens to 30, 50 and then 70 frames, so the kill lands at a different age of the log each
    // time. The count is tested first, so no extra frame is read and dropped.
    for (int heard = 0; heard < 30 + 20 * round && readFrame(fds[0], frame); ++heard) {
      lastCommitted = frame;
    }
    kill(pid, SIGKILL);
    while (readFrame(fds[0], frame)) lastCommitted = frame;  // finished before the kill landed
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that stopped by itself, for example with 2 after a failed commit, was not killed and
    // proves nothing about a kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    ASSERT_GT(lastCommitted, 0);

    Reports reports;
    auto store = SettingsStore::open(path, reports.sink());
    EXPECT_TRUE(reports.lines.empty()) << "the killed game's file was taken for damaged";
    const int32_t stored = store->getInt("frame");
    // The file may be ahead of the last frame heard: the kill can land after a commit but before
    // its number was sent.
    EXPECT_GE(stored, lastCommitted);
    // The frame being written when the kill landed is there whole or not at all.
    EXPECT_EQ(store->getInt("distance"), stored * 3);
    EXPECT_EQ(store->getInt("coins"), stored * 7);
    // Checks every frame since the first round, so an older commit lost in a later recovery would
    // show as well.
    for (int32_t f = 1; f <= stored; ++f) {
      ASSERT_EQ(store->getInt("seen" + std::to_string(f)), f) << "frame " << f;
    }
    // A key for the next frame without its frame number would mean that part of an unfinished
    // commit got in.
    EXPECT_EQ(store->findInt("seen" + std::to_string(stored + 1)), std::nullopt);
  }
}

}  // namespace
}  // namespace rp
