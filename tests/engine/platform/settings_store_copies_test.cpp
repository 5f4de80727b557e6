// Two copies of the game on one save, each a real process: every value either copy committed is
// in the save afterwards, and the commit at exit admits what it could not save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/settings_store.h"
#include "tests/engine/platform/settings_store_fixture.h"

namespace rp {
namespace {

using namespace store_test;

constexpr int kPlayed = 0;
constexpr int kNoSave = 3;      // the copy did not get the save
constexpr int kReported = 4;    // the copy had something to report
constexpr int kExitFailed = 5;  // the commit at exit failed

// One copy: opens the save, sets its three keys every frame and commits, then exits through the
// commit that waits. Returns its exit code.
int playCopy(const std::string& path, const std::string& who, int frames) {
  std::vector<std::string> reports;
  auto store = SettingsStore::open(path, [&](const std::string& l) { reports.push_back(l); });
  if (!store->isPersistent()) return kNoSave;
  for (int frame = 1; frame <= frames; ++frame) {
    for (int key = 0; key < 3; ++key) store->setInt(who + std::to_string(key), frame);
    store->commit();  // a busy save leaves the values pending for the next frame
  }
  if (!store->commitAtExit()) return kExitFailed;
  return reports.empty() ? kPlayed : kReported;
}

// Forks a copy that waits until the parent closes the write end of `go`, so that several copies
// start at one moment.
pid_t startCopy(const int go[2], const std::function<int()>& play) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  close(go[1]);
  char byte = 0;
  while (read(go[0], &byte, 1) > 0) {
  }
  _exit(play());  // no test-framework teardown in the child
}

int exitCodeOf(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SettingsStoreTwoCopies, StartedTogetherOnANewSaveBothKeepEveryValue) {
  constexpr int kRounds = 12;
  constexpr int kFrames = 150;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TempDir dir;
    const std::string path = dir.file("riverpaddle/settings.db");  // not even the folder yet
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    const pid_t a = startCopy(go, [&] { return playCopy(path, "a", kFrames); });
    const pid_t b = startCopy(go, [&] { return playCopy(path, "b", kFrames); });
    close(go[0]);
    close(go[1]);
    EXPECT_EQ(exitCodeOf(a), kPlayed);
    EXPECT_EQ(exitCodeOf(b), kPlayed);

    Reports reports;
    auto store = SettingsStore::open(path, reports.sink());
    for (const char* key : {"a0", "a1", "a2", "b0", "b1", "b2"})
      EXPECT_EQ(store->findInt(key), kFrames) << key;
    EXPECT_TRUE(reports.lines.empty()) << reports.lines.front();
    EXPECT_TRUE(asidesOf(path).empty());
    EXPECT_EQ(entriesIn(dir.file("riverpaddle")), 1u + 2u) << "the save, its log and its index";
  }
}

TEST(SettingsStoreTwoCopies, ACopyExitingWhileTheOtherWritesSavesItsLastValues) {
  TempDir dir;
  const std::string path = dir.file("settings.db");
  SettingsStore::open(path)->setInt("a0", 0);
  // The first copy writes every frame until told to stop, then says which frame it saved last.
  int stop[2], last[2];
  ASSERT_EQ(pipe(stop), 0);
  ASSERT_EQ(pipe(last), 0);
  fcntl(stop[0], F_SETFL, O_NONBLOCK);
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    close(stop[1]);
    auto store = SettingsStore::open(path);
    int frame = 0;
    char byte = 0;
    while (read(stop[0], &byte, 1) < 0) {
      store->setInt("a0", ++frame);
      store->commit();
    }
    const bool saved = store->commitAtExit();
    if (write(last[1], &frame, sizeof frame) != sizeof frame) _exit(1);
    _exit(saved ? kPlayed : kExitFailed);
  }
  close(stop[0]);
  close(last[1]);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // let it get going

  for (int copy = 0; copy < 6; ++copy) {
    SCOPED_TRACE("second copy " + std::to_string(copy));
    const int frames = 100 + copy;
    const pid_t second = fork();
    ASSERT_GE(second, 0);
    if (second == 0) _exit(playCopy(path, "b", frames));
    EXPECT_EQ(exitCodeOf(second), kPlayed);
    EXPECT_EQ(SettingsStore::open(path)->findInt("b0"), frames);
  }

  close(stop[1]);
  int lastFrame = 0;
  ASSERT_EQ(read(last[0], &lastFrame, sizeof lastFrame), ssize_t(sizeof lastFrame));
  close(last[0]);
  EXPECT_EQ(exitCodeOf(writer), kPlayed);
  EXPECT_GT(lastFrame, 0);
  EXPECT_EQ(SettingsStore::open(path)->findInt("a0"), lastFrame);
}

TEST(SettingsStoreExitCommit, WaitsForTheOtherCopyAndAdmitsWhatItCouldNotSave) {
  TempDir dir;
  const std::string path = dir.file("settings.db");
  Reports reports;
  auto opened = SettingsStore::open(path, reports.sink());
  auto& store = dynamic_cast<SavedSettingsStore&>(*opened);

  {  // held a moment, then let go: the commit waits for it
    auto lock = std::make_unique<WriteLock>(path);
    ASSERT_TRUE(lock->locked());
    store.setInt("TotalScore", 40);
    EXPECT_FALSE(store.commit()) << "a frame's commit does not wait";
    std::thread release([&lock] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      lock.reset();
    });
    EXPECT_TRUE(store.commitAtExit());
    release.join();
    EXPECT_EQ(SettingsStore::open(path)->findInt("TotalScore"), 40);
    EXPECT_TRUE(reports.lines.empty()) << reports.lines.front();
  }
  {  // held past all patience: the changes are reported lost, once
    WriteLock lock(path);
    store.setInt("TotalScore", 50);
    store.setInt("car2", 1);
    EXPECT_FALSE(store.commitWaiting(std::chrono::milliseconds(200)));
    EXPECT_FALSE(store.commit());
    ASSERT_EQ(reports.lines.size(), 1u);
    EXPECT_NE(reports.lines[0].find("2 changes could not be saved"), std::string::npos)
        << reports.lines[0];
    EXPECT_EQ(store.pendingCount(), 2u);
  }
}

}  // namespace
}  // namespace rp
