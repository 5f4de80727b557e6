/*
 * Layers each run's changes over one shared save. Writes gather in a map under the view's mutex,
 * and reads look there before falling back to the save. A commit copies the map into the save and
 * then commits the save. A kill empties the map and turns later writes and commits into no-ops, so
 * the next run's view starts from what was handed over before.
 */
#include "engine/scenario/run_store.h"

namespace rp {

std::unique_ptr<SettingsStore> RunStore::forRun() {
  auto view = std::make_unique<RunView>(*this);
  current_ = view.get();
  return view;
}

void RunStore::kill() {
  if (current_) current_->kill();
}

RunView::~RunView() {
  // A newer view may already be current, and its pointer must stay for kill() to reach it.
  if (owner_.current_ == this) owner_.current_ = nullptr;
}

int32_t RunView::getInt(std::string_view key, int32_t absent) const {
  return findInt(key).value_or(absent);
}

std::optional<int32_t> RunView::findInt(std::string_view key) const {
  {
    std::lock_guard lock(mutex_);
    auto it = pending_.find(key);
    // Number and text are tracked apart: a key pending with text alone still takes its number from
    // the save.
    if (it != pending_.end() && it->second.number) return it->second.number;
  }
  return owner_.save_->findInt(key);
}

std::optional<std::string> RunView::getText(std::string_view key) const {
  {
    std::lock_guard lock(mutex_);
    auto it = pending_.find(key);
    if (it != pending_.end() && it->second.text) return it->second.text;
  }
  return owner_.save_->getText(key);
}

void RunView::setInt(std::string_view key, int32_t value) {
  std::lock_guard lock(mutex_);
  if (killed_) return;
  pending_[std::string(key)].number = value;
}

void RunView::setText(std::string_view key, std::string_view value) {
  std::lock_guard lock(mutex_);
  if (killed_) return;
  pending_[std::string(key)].text = std::string(value);
}

void RunView::handOver() {
  for (auto& [key, v] : pending_) {
    if (v.number) owner_.save_->setInt(key, *v.number);
    if (v.text) owner_.save_->setText(key, *v.text);
  }
  pending_.clear();
}

std::vector<SettingsRow> RunView::values() const {
  std::lock_guard lock(mutex_);
  std::vector<SettingsRow> rows = owner_.save_->values();
  std::map<std::string, size_t, std::less<>> at;
  for (size_t i = 0; i < rows.size(); ++i) at[rows[i].key] = i;
  for (const auto& [key, v] : pending_) {
    auto it = at.find(key);
    if (it == at.end()) {
      rows.push_back(SettingsRow{key, v.number, v.text});
      continue;
    }
    SettingsRow& row = rows[it->second];
    // Just the pending half replaces the saved one, so a row saved with number 3 and given text
    // "a" lists both.
    if (v.number) row.intValue = v.number;
    if (v.text) row.textValue = v.text;
  }
  return rows;
}

// The run's own changes go with everything else the save held.
bool RunView::replaceAll(const std::vector<SettingsRow>& rows, std::string& error) {
  std::lock_guard lock(mutex_);
  // A killed view reports success here and in the commits, though the save is left untouched.
  if (killed_) return true;
  // When the save refuses the rows, the pending changes are kept.
  if (!owner_.save_->replaceAll(rows, error)) return false;
  pending_.clear();
  return true;
}

bool RunView::commit() {
  std::lock_guard lock(mutex_);
  if (killed_) return true;
  handOver();
  return owner_.save_->commit();
}

bool RunView::commitAtExit() {
  std::lock_guard lock(mutex_);
  if (killed_) return true;
  handOver();
  return owner_.save_->commitAtExit();
}

size_t RunView::pendingCount() const {
  std::lock_guard lock(mutex_);
  return pending_.size() + owner_.save_->pendingCount();
}

void RunView::kill() {
  std::lock_guard lock(mutex_);
  pending_.clear();
  killed_ = true;
}

}  // namespace rp
