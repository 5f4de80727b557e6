#pragma once
// The player's save: the settings store's values kept between sessions, in a SQLite file on
// desktop systems and in the page's local storage in the browser build (settings_file.h).
//
// SettingsStore::open(path) opens or creates the save (creating parent folders; in the browser
// build `path` names the local storage entry). A new save is built under a temporary name and
// put in place whole, so a second copy of the game starting at the same moment never finds it
// half made. A save another copy is writing is waited for. A corrupt, foreign or unreadable save,
// or one of ours whose table we cannot use, is moved aside to "<path>.corrupt-<UTC timestamp>"
// (plus "-2", "-3"... when that name is taken), together with its SQLite side files, never
// deleted; it is reported and play goes on with a fresh save at `path`. A save written by a newer
// version of the game is only read. If nothing can be written there, the store reports it once
// and keeps working in memory only, with whatever values it could still read.
#include <chrono>
#include <memory>
#include <optional>

#include "engine/core/memory_settings_store.h"

namespace rp {

namespace detail {
class SettingsFile;
}  // namespace detail

class SavedSettingsStore : public MemorySettingsStore {
 public:
  // How long the commit at exit waits for another copy of the game to finish writing.
  static constexpr std::chrono::milliseconds kExitPatience{5000};
  // How long other copies may keep the save busy before the held-up saving is reported: two
  // copies playing at once take turns many times a second, which is no failure.
  static constexpr std::chrono::milliseconds kBusyPatience{3000};
  // How long replacing every value waits for another copy of the game that is writing.
  static constexpr std::chrono::milliseconds kReplacePatience{2000};

  SavedSettingsStore(std::string path, Reporter report);
  ~SavedSettingsStore() override;  // commits what is pending, then closes the save

  // Reports each outage once: the first failure, and the return once saving works again.
  bool commit() override;
  bool commitAtExit() override { return commitWaiting(kExitPatience); }
  // A commit that waits up to `patience` for a busy save, retrying; reports what it could not
  // save. Returns false only when the save was usable and the changes are still not in it.
  bool commitWaiting(std::chrono::milliseconds patience);
  bool isPersistent() const override;
  // Waits a little for another copy of the game that is writing, as the exit commit does.
  bool replaceAll(const std::vector<SettingsRow>& rows, std::string& error) override;

 private:
  void attachFile();
  void report(const std::string& message) const;
  void reportFailure(const std::string& message);

  const Reporter report_;
  mutable std::mutex fileMutex_;  // serialises commits; guards the members below
  std::unique_ptr<detail::SettingsFile> file_;
  bool failureReported_ = false;
  std::optional<std::chrono::steady_clock::time_point> busySince_;
};

}  // namespace rp
