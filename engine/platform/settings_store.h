#pragma once
// The player's persistent key-value store: progress, menu settings, one-time flags and the
// advert mailbox keys. Scenes never talk to each other directly; they leave values here.
//
// Everything is served from memory. A write is visible at once and reaches the disk on the next
// commit (the runtime commits at the end of each frame, on scene change, focus loss and exit), so
// a frame that changes nothing costs no disk write. The advertising SDK may call setInt from its
// own thread; every public function is safe to call concurrently with the others.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rp {

namespace detail {
class SettingsFile;
struct SettingsRow;
}  // namespace detail

class SettingsStore {
 public:
  using Reporter = std::function<void(const std::string&)>;  // clear one-line messages for the log

  // Opens or creates the store file (creating parent folders; in the browser build, `path` names
  // the page's local storage entry, see settings_file.h). A corrupt, foreign or unreadable
  // file is moved aside to "<path>.corrupt-<UTC timestamp>" (plus "-2", "-3"... when that name is
  // taken), together with its SQLite side files, never deleted; it is reported and play goes on
  // with a fresh store at `path`. If nothing can be written there, the store reports it once and
  // keeps working in memory only, with whatever values it could still read.
  static std::unique_ptr<SettingsStore> open(const std::string& path, Reporter report = {});
  // No file at all: for tests and scenarios.
  static std::unique_ptr<SettingsStore> inMemory();

  ~SettingsStore();  // commits what is pending, then closes the file
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  int32_t getInt(std::string_view key, int32_t absent = 0) const;
  std::optional<int32_t> findInt(std::string_view key) const;
  std::optional<std::string> getText(std::string_view key) const;
  void setInt(std::string_view key, int32_t value);
  void setText(std::string_view key, std::string_view value);

  // Writes every value changed since the last commit in one transaction. Returns true when there
  // was nothing to do or the write succeeded. On failure the changes stay pending for the next
  // commit and the failure is reported once, not every frame. A store that fell back to memory
  // returns false while it has unsaved changes; one made by inMemory() always returns true.
  bool commit();
  size_t pendingCount() const;
  // False when values will not outlive the process (inMemory(), or a file that could not be used).
  bool isPersistent() const;
  const std::string& path() const { return path_; }

 private:
  struct Entry {
    std::optional<int32_t> intValue;
    std::optional<std::string> textValue;
    bool pending = false;
  };
  // Transparent hashing lets reads look up a string_view without building a std::string.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const noexcept {
      return std::hash<std::string_view>{}(key);
    }
  };
  using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
  using Row = detail::SettingsRow;

  SettingsStore(std::string path, Reporter report);

  void attachFile();
  void adopt(std::vector<Row> rows);
  void report(const std::string& message) const;

  Map::value_type& entryFor(std::string_view key);
  void markPending(Map::value_type& entry);
  std::vector<Row> takePending();
  void restorePending(const std::vector<Row>& rows);

  const std::string path_;
  const Reporter report_;

  mutable std::mutex mutex_;  // guards values_ and pending_; held only for map work
  Map values_;
  // Map nodes never move and keys are never deleted, so pointers stay valid.
  std::vector<Map::value_type*> pending_;

  mutable std::mutex fileMutex_;  // serialises commits; guards file_ and failureReported_
  std::unique_ptr<detail::SettingsFile> file_;
  bool wantsFile_ = false;  // set by open(); an inMemory() store has nothing to save to
  bool failureReported_ = false;
};

}  // namespace rp
