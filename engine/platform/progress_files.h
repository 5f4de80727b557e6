#pragma once
// Where the player's exported progress goes, and where a file to import comes from.
//
// Desktop: exports are written to the "exports" folder beside the save (with the default save,
// $XDG_DATA_HOME/riverpaddle/exports/), under time-stamped names; an import takes the newest
// .json file there, or a file dropped onto the window. Browser: an export is downloaded, and an
// import opens the browser's file picker. A run with no save (tests, scenarios, fixed runs) keeps
// its exports in memory. Before an import replaces the progress, the progress it replaces is
// kept beside the save ("<save>.before-import-<UTC time>.json", in the browser a local storage
// entry of that name), so nothing is ever lost to an import.
//
// Only the player's own act chooses a file to read (the picker, a dropped file, a command line
// argument); what any file holds never decides where anything is written.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/service.h"
#include "engine/platform/timed_notice.h"

namespace rp {

class Runtime;

// A file offered for import: what it is called (for messages) and its text, or why it could
// not be read.
struct IncomingFile {
  std::string name;
  std::string text;
  std::string error;
};

class ProgressFiles : public Service {
 public:
  static constexpr float kNoticeSeconds = 6.0f;
  static constexpr const char* kExportPrefix = "riverpaddle-progress-";
  static constexpr const char* kKeptInfix = ".before-import-";

  explicit ProgressFiles(Runtime& rt) : rt_(rt) {}
  static ProgressFiles& of(Runtime& rt);

  // Writes a new export. `where` tells the player where it went.
  bool saveExport(const std::string& text, std::string& where, std::string& error);
  // Keeps the progress an import is about to replace; `where` names where it is kept.
  bool keepReplaced(const std::string& text, std::string& where, std::string& error);
  // Asks for a file to import: on the desktop (and without a save) the newest export, at once;
  // in the browser the file picker, whose choice arrives a few frames later.
  void askForFile();
  // A file dropped onto the window.
  void dropped(const std::string& path);
  // The file waiting to be imported, if one has arrived; the next one replaces it.
  std::optional<IncomingFile> take();
  // For the Settings page: where exports go and imports come from, in a sentence.
  std::string whereFilesGo() const;

  // A line shown over the game for a few seconds (after an import, which rebuilds the menu).
  void notify(const std::string& text) { notice_.show(text, kNoticeSeconds); }
  const TimedNotice& notice() const { return notice_; }

  void beginFrame() override;
  // "progressExports" and "progressKept": the files of a run with no save, by name;
  // "progressNotice": the notice on screen.
  bool probe(std::string_view name, nlohmann::json& out) const override;

 private:
  struct MemoryFile {
    std::string name;
    std::string text;
  };
  bool withoutSave() const;

  Runtime& rt_;
  std::optional<IncomingFile> incoming_;
  std::vector<MemoryFile> memoryExports_, memoryKept_;
  TimedNotice notice_;
};

namespace detail {

// One file per platform back end: progress_files_posix.cpp (a folder beside the save) and
// progress_files_web.cpp (downloads, the file picker and local storage). `savePath` is the
// store's path: a file on the desktop, the local storage entry in the browser.
bool writeExport(const std::string& savePath, const std::string& text, std::string& where,
                 std::string& error);
bool writeKept(const std::string& savePath, const std::string& text, std::string& where,
               std::string& error);
// The desktop's newest export at once; the browser opens its picker and answers nothing yet.
std::optional<IncomingFile> pickFile(const std::string& savePath);
// A file the browser's picker delivered since the last call.
std::optional<IncomingFile> pickedFile();
IncomingFile readFile(const std::string& path);
std::string describeFolder(const std::string& savePath);

}  // namespace detail

}  // namespace rp
