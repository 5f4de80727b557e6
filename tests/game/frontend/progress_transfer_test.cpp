// Settings' progress page on the desktop, on a real save: Export writes a file into the folder
// beside the save, Import offers the newest file there (or one dropped onto the window), and a
// file that is not saved progress of ours is refused with the reason and changes nothing.
#include "game/frontend/progress_transfer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/runtime.h"
#include "engine/platform/progress_files.h"
#include "engine/scene_io/scene_files.h"
#include "engine/ui/text.h"

namespace rp {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPage = "/Canvas/SettingsPanel/ProgressPage";
constexpr const char* kConfirm = "/Canvas/SettingsPanel/ProgressPage/ConfirmPanel";

// Each test runs the real menu content on a save file in a temporary folder of its own, with the
// settings panel already open. The files on disk can therefore be checked as well as the values in
// memory.
class ProgressPage : public ::testing::Test {
 protected:
  // The process id keeps test processes that run side by side out of each other's folders.
  fs::path dir = fs::temp_directory_path() / ("rp_transfer_" + std::to_string(::getpid()));
  std::unique_ptr<Runtime> rt;

  void SetUp() override {
    // Process ids are reused, so a folder left by an earlier run is removed before the save is
    // opened in it.
    fs::remove_all(dir);
    fs::create_directories(dir);
    rt = std::make_unique<Runtime>(SettingsStore::open((dir / "settings.db").string()));
    rt->log().setEcho(false);
    std::string error;
    rt->setSceneSource(std::make_unique<SceneFiles>(RP_CONTENT_DIR, error));
    ASSERT_EQ(error, "");
    rt->store().setInt("policyshow", 1);
    // 77 is the value the tests follow: an export must carry it, and a refused import must leave
    // it alone.
    rt->store().setInt("TotalScore", 77);
    ASSERT_TRUE(rt->loadSceneNow("menu"));
    frames(1);
    rt->find("/Canvas/SettingsPanel")->setActive(true);
    frames(1);
  }
  void TearDown() override {
    // The runtime goes first, so that the save is no longer in use when its folder is deleted.
    rt.reset();
    fs::remove_all(dir);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt->frame(1.0f / 60);
  }
  // Looked up anew on each call, because a confirmed import starts the menu again and a reference
  // kept from before would be left dangling.
  ProgressTransfer& page() {
    return *rt->find("/Canvas/SettingsPanel")->getComponent<ProgressTransfer>();
  }
  std::string text(const std::string& path) { return rt->find(path)->getComponent<Text>()->text; }
  bool shown(const std::string& path) { return rt->find(path)->activeInHierarchy(); }
  // With the error code, a folder that does not exist yields the end iterator, so the count is 0
  // and nothing is thrown.
  size_t filesIn(const fs::path& folder) {
    std::error_code ec;
    return size_t(std::distance(fs::directory_iterator(folder, ec), fs::directory_iterator()));
  }
};

TEST_F(ProgressPage, ExportWritesBesideTheSaveAndImportOffersTheNewestFile) {
  EXPECT_NE(text(std::string(kPage) + "/Where").find((dir / "exports").string()),
            std::string::npos);
  page().ExportProgress();
  ASSERT_EQ(filesIn(dir / "exports"), 1u);
  EXPECT_NE(text(std::string(kPage) + "/Status").find((dir / "exports").string()),
            std::string::npos);

  // The score is changed after the export, so a later 77 can only have come from the file.
  rt->store().setInt("TotalScore", 3);
  page().ImportProgress();
  frames(1);
  // ImportProgress only reads the file and asks; the values are replaced once ConfirmImport runs.
  ASSERT_TRUE(shown(kConfirm));
  EXPECT_NE(text(std::string(kConfirm) + "/Question").find("(77 coins, 1 boat, exported by"),
            std::string::npos)
      << text(std::string(kConfirm) + "/Question");
  page().ConfirmImport();
  frames(2);  // the menu starts again
  EXPECT_EQ(rt->store().getInt("TotalScore"), 77);
  // The import must keep exactly one copy of the old save, recognised by its name prefix. Each
  // comparison adds 0 or 1 to the count.
  size_t kept = 0;
  for (const auto& entry : fs::directory_iterator(dir))
    kept += entry.path().filename().string().starts_with("settings.db.before-import-");
  EXPECT_EQ(kept, 1u);
  // A second store opened on the same file reads what was really written to disk.
  EXPECT_EQ(SettingsStore::open((dir / "settings.db").string())->getInt("TotalScore"), 77)
      << "in the save, not only in memory";
}

TEST_F(ProgressPage, ADroppedFileThatIsNotSavedProgressIsRefusedAndChangesNothing) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  // The picture bytes are given with their length of 10, because a plain literal would end at its
  // first zero byte. The last two cases have the right format name and fail later, on the format
  // version and on a single value.
  const Case cases[] = {
      {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "not valid JSON"},
      {"a scene", R"({"objects": []})", "not a file of saved progress"},
      {"from a newer game",
       R"({"format": "riverpaddle-progress", "formatVersion": 2, "gameVersion": "1.0", "values": {}})",
       "newer version of the game"},
      {"a wrong value",
       R"({"format": "riverpaddle-progress", "formatVersion": 1, "gameVersion": "0.1", "values": {"TotalScore": 1e9}})",
       "not a whole number"},
  };
  rt->find(kPage)->setActive(false);  // a drop brings the page up by itself
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = dir / "dropped.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the drop is reported. Each case overwrites the file of the one before.
    std::ofstream(file, std::ios::binary) << c.bytes;
    ProgressFiles::of(*rt).dropped(file.string());
    frames(1);
    EXPECT_TRUE(shown(kPage));
    EXPECT_FALSE(shown(kConfirm));
    const std::string status = text(std::string(kPage) + "/Status");
    EXPECT_NE(status.find(std::string("Cannot import dropped.json: ")), std::string::npos) << status;
    EXPECT_NE(status.find(c.reason), std::string::npos) << status;
    EXPECT_NE(status.find("Nothing was changed."), std::string::npos) << status;
    EXPECT_EQ(rt->store().getInt("TotalScore"), 77);
  }
  // The refused drops did not create any export either, so Import finds no file to offer and says
  // so in the status line.
  page().ImportProgress();  // nothing exported yet
  frames(1);
  EXPECT_NE(text(std::string(kPage) + "/Status").find("there is no exported progress in"),
            std::string::npos);
  // Other files whose names begin with settings.db may belong to the store, so the prefix is
  // allowed. The backup copies share that prefix and need the second check: a refused file must
  // not cause a backup.
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "dropped.json" || name.starts_with("settings.db")) << name;
    EXPECT_FALSE(name.starts_with("settings.db.before-import-")) << name;
  }
}

}  // namespace
}  // namespace rp
