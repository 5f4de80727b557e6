/*
 * Saves the base class's in-memory values through a settings file. Each commit takes the pending
 * rows, writes them and, unless the write succeeds, puts them back for a later try, all under
 * fileMutex_ so that two commits cannot interleave. A null file_ means the session lives in memory
 * only. The waiting paths set the file's busy wait and return it to zero before they leave, since
 * commit() uses whatever wait is set.
 */
#include "engine/platform/settings_store.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "engine/platform/settings_file.h"

namespace rp {
namespace {

// Between tries of the commit at exit, when a busy save returned without waiting.
constexpr std::chrono::milliseconds kExitRetryPause{20};

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::open(const std::string& path, Reporter report) {
  return std::make_unique<SavedSettingsStore>(path, std::move(report));
}

SavedSettingsStore::SavedSettingsStore(std::string path, Reporter report)
    : MemorySettingsStore(std::move(path)), report_(std::move(report)) {
  attachFile();
}

// This last commit makes a single try and ignores the result, so rows that still cannot be written
// are lost with the object.
SavedSettingsStore::~SavedSettingsStore() { commit(); }

void SavedSettingsStore::attachFile() {
  detail::AttachedFile attached = detail::attachSettingsFile(path());
  for (const std::string& message : attached.reports) report(message);
  // May be null; the rows are adopted all the same, so a save that can only be read still supplies
  // its values.
  file_ = std::move(attached.file);
  for (const std::string& key : adopt(std::move(attached.rows))) {
    report("the saved text of \"" + key +
           "\" is not valid UTF-8; its broken bytes read as U+FFFD");
  }
}

// Also runs inside the destructor's commit, where an escaping exception would end the program.
void SavedSettingsStore::report(const std::string& message) const {
  if (!report_) return;
  try {
    report_("settings store: " + message);
  } catch (...) {
    // A failing log sink must not stop the game from saving.
  }
}

void SavedSettingsStore::reportFailure(const std::string& message) {
  if (!failureReported_) report(message);
  failureReported_ = true;
}

bool SavedSettingsStore::commit() {
  std::lock_guard fileLock(fileMutex_);
  if (!file_) return pendingCount() == 0;
  const std::vector<Row> rows = takePending();
  if (rows.empty()) return true;
  const detail::WriteOutcome outcome = file_->write(rows);
  if (outcome == detail::WriteOutcome::kWritten) {
    if (failureReported_) report("saving works again");
    failureReported_ = false;
    busySince_.reset();
    return true;
  }
  restorePending(rows);
  if (outcome == detail::WriteOutcome::kBusy) {
    const auto now = std::chrono::steady_clock::now();
    // Keeps the start of the busy spell across calls. With tries at 0, 1000 and 3000 ms, the first
    // two return quietly and the third reports, as 3000 is not below kBusyPatience.
    if (!busySince_) busySince_ = now;
    if (now - *busySince_ < kBusyPatience) return false;
    reportFailure("saving is held up: another program has kept " + path() +
                  " busy for seconds (" + file_->lastError() +
                  "); the changes are kept and retried");
    return false;
  }
  reportFailure("saving failed (" + file_->lastError() + "); the changes are kept and retried");
  return false;
}

bool SavedSettingsStore::commitWaiting(std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  std::unique_lock fileLock(fileMutex_);
  if (!file_) return true;  // memory only, as reported when the save was opened
  std::vector<Row> rows = takePending();
  if (rows.empty()) return true;
  detail::WriteOutcome outcome = detail::WriteOutcome::kFailed;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // The pause can overrun the deadline: with 10 ms left, a 20 ms sleep gives -10, raised to 0
    // for one last try. A patience of zero still gets one write.
    file_->setBusyWait(std::max(left, std::chrono::milliseconds{0}));
    outcome = file_->write(rows);
    // SQLite hands back some busy states at once rather than waiting, so try until the deadline.
    if (outcome != detail::WriteOutcome::kBusy || std::chrono::steady_clock::now() >= deadline)
      break;
    std::this_thread::sleep_for(kExitRetryPause);
  }
  file_->setBusyWait(std::chrono::milliseconds{0});
  if (outcome == detail::WriteOutcome::kWritten) {
    failureReported_ = false;
    busySince_.reset();
    return true;
  }
  restorePending(rows);
  const std::string what =
      rows.size() == 1 ? "the last change" : "the last " + std::to_string(rows.size()) + " changes";
  // Calls report() directly, because this loss must be told even when the outage was already
  // reported. Setting the flag afterwards keeps the destructor's commit from reporting the same
  // failure again.
  report(what + " could not be saved to " + path() + " (" + file_->lastError() +
         "); lost when the game closes");
  failureReported_ = true;
  return false;
}

bool SavedSettingsStore::replaceAll(const std::vector<SettingsRow>& rows, std::string& error) {
  std::lock_guard fileLock(fileMutex_);
  if (!file_) {
    error = "the save " + path() + " cannot be written this session (see the message at start)";
    return false;
  }
  file_->setBusyWait(kReplacePatience);
  const detail::WriteOutcome outcome = file_->replaceAll(rows);
  file_->setBusyWait(std::chrono::milliseconds{0});
  if (outcome != detail::WriteOutcome::kWritten) {
    error = "the save " + path() + " could not be written (" + file_->lastError() + ")";
    return false;
  }
  // Memory changes only once the file holds the new rows, so a failed write leaves the current
  // values in place.
  replaceValues(rows);
  failureReported_ = false;
  busySince_.reset();
  return true;
}

bool SavedSettingsStore::isPersistent() const {
  std::lock_guard fileLock(fileMutex_);
  return file_ != nullptr;
}

}  // namespace rp
