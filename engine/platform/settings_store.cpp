#include "engine/platform/settings_store.h"

#include <utility>

#include "engine/platform/settings_file.h"

namespace rp {

SettingsStore::SettingsStore(std::string path, Reporter report)
    : path_(std::move(path)), report_(std::move(report)) {}

SettingsStore::~SettingsStore() { commit(); }

std::unique_ptr<SettingsStore> SettingsStore::open(const std::string& path, Reporter report) {
  std::unique_ptr<SettingsStore> store(new SettingsStore(path, std::move(report)));
  store->wantsFile_ = true;
  store->attachFile();
  return store;
}

std::unique_ptr<SettingsStore> SettingsStore::inMemory() {
  return std::unique_ptr<SettingsStore>(new SettingsStore({}, {}));
}

void SettingsStore::attachFile() {
  detail::AttachedFile attached = detail::attachSettingsFile(path_);
  for (const std::string& message : attached.reports) report(message);
  file_ = std::move(attached.file);
  adopt(std::move(attached.rows));
}

void SettingsStore::adopt(std::vector<Row> rows) {
  std::lock_guard lock(mutex_);
  for (Row& row : rows) {
    values_.try_emplace(std::move(row.key),
                        Entry{row.intValue, std::move(row.textValue), /*pending=*/false});
  }
}

void SettingsStore::report(const std::string& message) const {
  if (!report_) return;
  try {
    report_("settings store: " + message);
  } catch (...) {
    // A failing log sink must not stop the game from saving.
  }
}

int32_t SettingsStore::getInt(std::string_view key, int32_t absent) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  return it != values_.end() && it->second.intValue ? *it->second.intValue : absent;
}

std::optional<int32_t> SettingsStore::findInt(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  return it != values_.end() ? it->second.intValue : std::nullopt;
}

std::optional<std::string> SettingsStore::getText(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  return it != values_.end() ? it->second.textValue : std::nullopt;
}

void SettingsStore::setInt(std::string_view key, int32_t value) {
  std::lock_guard lock(mutex_);
  Map::value_type& entry = entryFor(key);
  if (entry.second.intValue == value) return;  // the menu rewrites its slider every frame
  entry.second.intValue = value;
  markPending(entry);
}

void SettingsStore::setText(std::string_view key, std::string_view value) {
  std::lock_guard lock(mutex_);
  Map::value_type& entry = entryFor(key);
  if (entry.second.textValue && *entry.second.textValue == value) return;
  entry.second.textValue.emplace(value);
  markPending(entry);
}

bool SettingsStore::commit() {
  std::lock_guard fileLock(fileMutex_);
  if (!wantsFile_) {
    takePending();
    return true;
  }
  if (!file_) return pendingCount() == 0;
  const std::vector<Row> rows = takePending();
  if (rows.empty()) return true;
  if (file_->write(rows)) {
    if (failureReported_) report("saving works again");
    failureReported_ = false;
    return true;
  }
  restorePending(rows);
  if (!failureReported_) {
    report("saving failed (" + file_->lastError() + "); the changes are kept and retried");
  }
  failureReported_ = true;
  return false;
}

size_t SettingsStore::pendingCount() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

bool SettingsStore::isPersistent() const {
  std::lock_guard fileLock(fileMutex_);
  return file_ != nullptr;
}

SettingsStore::Map::value_type& SettingsStore::entryFor(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) it = values_.emplace(std::string(key), Entry{}).first;
  return *it;
}

void SettingsStore::markPending(Map::value_type& entry) {
  if (entry.second.pending) return;
  entry.second.pending = true;
  pending_.push_back(&entry);
}

// Values are copied out under the lock and written without it, so a reward callback arriving
// during a slow disk write is not held up; a key it changes meanwhile is simply pending again.
std::vector<SettingsStore::Row> SettingsStore::takePending() {
  std::lock_guard lock(mutex_);
  std::vector<Row> rows;
  rows.reserve(pending_.size());
  for (Map::value_type* entry : pending_) {
    entry->second.pending = false;
    rows.push_back(Row{entry->first, entry->second.intValue, entry->second.textValue});
  }
  pending_.clear();
  return rows;
}

void SettingsStore::restorePending(const std::vector<Row>& rows) {
  std::lock_guard lock(mutex_);
  for (const Row& row : rows) {
    const auto it = values_.find(row.key);
    if (it != values_.end()) markPending(*it);
  }
}

}  // namespace rp
