/*
 * Routes exported progress and files offered for import to the platform functions in detail or,
 * when the store has no path, to lists in memory. An incoming file, however it arrived, waits in
 * the single slot incoming_ until take empties it. beginFrame polls for a picked file, so the
 * browser's choice arrives there and not in askForFile.
 */
#include "engine/platform/progress_files.h"

#include "engine/core/progress_document.h"
#include "engine/core/runtime.h"

namespace rp {

ProgressFiles& ProgressFiles::of(Runtime& rt) {
  if (auto* files = rt.service<ProgressFiles>()) return *files;
  return rt.addService(std::make_unique<ProgressFiles>(rt));
}

// A store with no path is a run's throwaway store: nothing it does may touch the player's files.
bool ProgressFiles::withoutSave() const { return rt_.store().path().empty(); }

bool ProgressFiles::saveExport(const std::string& text, std::string& where, std::string& error) {
  if (!withoutSave()) return detail::writeExport(rt_.store().path(), text, where, error);
  memoryExports_.push_back({kExportPrefix + utcFileStamp() + ".json", text});
  where = "memory, as " + memoryExports_.back().name + " (this run has no save)";
  return true;
}

bool ProgressFiles::keepReplaced(const std::string& text, std::string& where,
                                 std::string& error) {
  if (!withoutSave()) return detail::writeKept(rt_.store().path(), text, where, error);
  // "memory" stands where the save's path would be in the kept file's name.
  memoryKept_.push_back({std::string("memory") + kKeptInfix + utcFileStamp() + ".json", text});
  where = memoryKept_.back().name;
  return true;
}

void ProgressFiles::askForFile() {
  if (!withoutSave()) {
    // An empty answer leaves a file that is already waiting in place.
    if (std::optional<IncomingFile> file = detail::pickFile(rt_.store().path()))
      incoming_ = std::move(file);
    return;
  }
  if (memoryExports_.empty()) {
    // The failure travels as a file with only error set, so the caller learns of it through take.
    incoming_ = IncomingFile{"", "", "there is no exported progress to import yet"};
    return;
  }
  incoming_ = IncomingFile{memoryExports_.back().name, memoryExports_.back().text, ""};
}

// Read at once, whether or not the run has a save; a read replaces any file still waiting.
void ProgressFiles::dropped(const std::string& path) { incoming_ = detail::readFile(path); }

std::optional<IncomingFile> ProgressFiles::take() {
  std::optional<IncomingFile> file = std::move(incoming_);
  // Moving from an optional leaves it holding a moved-from file, so without the reset the next
  // take would return that leftover instead of nothing.
  incoming_.reset();
  return file;
}

std::string ProgressFiles::whereFilesGo() const {
  if (withoutSave()) return "This run has no save: exports stay in memory.";
  return detail::describeFolder(rt_.store().path());
}

void ProgressFiles::beginFrame() {
  notice_.tick(rt_.time().unscaledDelta());
  if (std::optional<IncomingFile> file = detail::pickedFile()) incoming_ = std::move(file);
}

bool ProgressFiles::probe(std::string_view name, nlohmann::json& out) const {
  auto names = [](const std::vector<MemoryFile>& files) {
    nlohmann::json list = nlohmann::json::array();
    for (const MemoryFile& f : files) list.push_back(f.name);
    return list;
  };
  if (name == "progressExports") return out = names(memoryExports_), true;
  if (name == "progressKept") return out = names(memoryKept_), true;
  if (name == "progressNotice") return out = notice_.text(), true;
  return false;
}

}  // namespace rp
