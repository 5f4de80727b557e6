// The desktop's progress files: exports in a folder beside the save, kept progress beside the
// save itself.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/progress_document.h"
#include "engine/core/whole_file.h"
#include "engine/platform/progress_files.h"

namespace rp::detail {
namespace {

namespace fs = std::filesystem;

fs::path exportFolder(const std::string& savePath) {
  return fs::path(savePath).parent_path() / "exports";
}

bool taken(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// `stem` + ".json", or `stem` + "-2.json" and so on while a name is taken: two exports within
// one second must not overwrite each other.
fs::path freeName(const fs::path& folder, const std::string& stem) {
  fs::path path = folder / (stem + ".json");
  for (int n = 2; taken(path); ++n) path = folder / (stem + "-" + std::to_string(n) + ".json");
  return path;
}

// The home folder as "~", which keeps the page's sentences short.
std::string shownPath(const fs::path& path) {
  const char* home = std::getenv("HOME");
  const std::string text = path.string();
  if (!home || !*home) return text;
  const std::string prefix = std::string(home) + "/";
  return text.compare(0, prefix.size(), prefix) == 0 ? "~/" + text.substr(prefix.size()) : text;
}

bool writeNew(const fs::path& path, const std::string& text, std::string& where,
              std::string& error) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  if (ec) {
    error = "cannot make the folder " + path.parent_path().string() + " (" + ec.message() + ")";
    return false;
  }
  if (!writeWholeFile(path.string(), text, error)) return false;
  where = path.string();
  return true;
}

}  // namespace

bool writeExport(const std::string& savePath, const std::string& text, std::string& where,
                 std::string& error) {
  const fs::path path =
      freeName(exportFolder(savePath), ProgressFiles::kExportPrefix + utcFileStamp());
  if (!writeNew(path, text, where, error)) return false;
  where = shownPath(path);  // for the page, which has room for little
  return true;
}

bool writeKept(const std::string& savePath, const std::string& text, std::string& where,
               std::string& error) {
  const fs::path save(savePath);
  const fs::path path = freeName(
      save.parent_path(), save.filename().string() + ProgressFiles::kKeptInfix + utcFileStamp());
  return writeNew(path, text, where, error);
}

// The newest .json file of the export folder: the game's own exports, or a file the player has
// copied there from another machine.
std::optional<IncomingFile> pickFile(const std::string& savePath) {
  const fs::path folder = exportFolder(savePath);
  std::error_code ec;
  fs::path newest;
  fs::file_time_type newestTime{};
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    if (path.extension() != ".json" || !it->is_regular_file(ec)) continue;
    const fs::file_time_type time = it->last_write_time(ec);
    if (ec) continue;
    if (newest.empty() || time > newestTime || (time == newestTime && path > newest)) {
      newest = path;
      newestTime = time;
    }
  }
  if (newest.empty())
    return IncomingFile{"", "", "there is no exported progress in " + folder.string()};
  return readFile(newest.string());
}

std::optional<IncomingFile> pickedFile() { return std::nullopt; }

// Refuses before reading what no saved progress could be: a folder, a device, a huge file.
IncomingFile readFile(const std::string& path) {
  IncomingFile file{path, "", ""};
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    file.error = ec ? "cannot read it (" + ec.message() + ")" : "it is not a file";
    return file;
  }
  const uintmax_t size = fs::file_size(path, ec);
  if (!ec && size > kMostProgressBytes) {
    file.error = "it is " + std::to_string(size) + " bytes, far bigger than any saved progress";
    return file;
  }
  // Read no more than the limit allows even if the file grows meanwhile; one byte over is
  // enough for the document's own check to refuse it.
  std::ifstream in(path, std::ios::binary);
  std::string text(kMostProgressBytes + 1, '\0');
  in.read(text.data(), std::streamsize(text.size()));
  if (in.bad() || !in.is_open()) {
    file.error = "cannot read it";
    return file;
  }
  text.resize(size_t(in.gcount()));
  file.text = std::move(text);
  return file;
}

std::string describeFolder(const std::string& savePath) {
  return "Export writes a file to " + shownPath(exportFolder(savePath)) +
         ". Import takes the newest file there, or a file dropped onto this window.";
}

}  // namespace rp::detail
