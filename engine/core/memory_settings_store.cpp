/*
 * Keeps settings in a map behind one mutex and tracks which entries changed since they were last
 * taken. A setter finds or creates the entry, returns early when the value is the same, and
 * otherwise flags the entry and lists it in pending_. takePending copies the listed values out and
 * clears flags and list together; restorePending lists them again after a failed write. Text is
 * mended to valid UTF-8 on every way in: setText, replaceValues and adopt.
 */
#include "engine/core/memory_settings_store.h"

namespace rp {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD

// Length of the well-formed UTF-8 sequence starting at `at`, or 0. Overlong forms, surrogates and
// code points past U+10FFFF are not well-formed: JSON writers refuse them.
size_t sequenceLength(std::string_view text, size_t at) {
  // Plain char may be signed, and then bytes from 0x80 up would compare as negative numbers.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range allowed for the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // The second byte decides these cases: E0 80 would start an overlong form, ED A0 a surrogate,
    // F4 90 a code point past U+10FFFF.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Must come before the continuation bytes are read, or a sequence cut off at the end would be
  // read past the text.
  if (at + length > text.size()) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return length;
}

}  // namespace

std::string withValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const size_t length = sequenceLength(text, at);
    if (length == 0) {
      out += kReplacementCharacter;
      // Moves on by one byte only, so a good character after a broken sequence survives: E2 82 41
      // becomes two replacement characters and then "A".
      ++at;
    } else {
      out.append(text, at, length);
      at += length;
    }
  }
  return out;
}

std::unique_ptr<SettingsStore> SettingsStore::inMemory() {
  return std::make_unique<MemorySettingsStore>();
}

int32_t MemorySettingsStore::getInt(std::string_view key, int32_t absent) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  return it != values_.end() && it->second.intValue ? *it->second.intValue : absent;
}

std::optional<int32_t> MemorySettingsStore::findInt(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  return it != values_.end() ? it->second.intValue : std::nullopt;
}

std::optional<std::string> MemorySettingsStore::getText(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  return it != values_.end() ? it->second.textValue : std::nullopt;
}

void MemorySettingsStore::setInt(std::string_view key, int32_t value) {
  std::lock_guard lock(mutex_);
  Map::value_type& entry = entryFor(key);
  // An entry without a number never equals a value, so a first write of 0 still counts as a
  // change.
  if (entry.second.intValue == value) return;  // the menu rewrites its slider every frame
  entry.second.intValue = value;
  markPending(entry);
}

void MemorySettingsStore::setText(std::string_view key, std::string_view value) {
  // Mended before the comparison, so writing the same malformed text twice does not mark the key
  // pending again.
  std::string text = withValidUtf8(value);
  std::lock_guard lock(mutex_);
  Map::value_type& entry = entryFor(key);
  if (entry.second.textValue && *entry.second.textValue == text) return;
  entry.second.textValue = std::move(text);
  markPending(entry);
}

std::vector<SettingsRow> MemorySettingsStore::values() const {
  std::lock_guard lock(mutex_);
  std::vector<SettingsRow> rows;
  rows.reserve(values_.size());
  for (const auto& [key, entry] : values_) rows.push_back(Row{key, entry.intValue, entry.textValue});
  return rows;
}

bool MemorySettingsStore::replaceAll(const std::vector<SettingsRow>& rows, std::string& /*error*/) {
  replaceValues(rows);
  return true;
}

void MemorySettingsStore::replaceValues(const std::vector<Row>& rows) {
  std::lock_guard lock(mutex_);
  pending_.clear();  // points into the map about to go
  values_.clear();
  for (const Row& row : rows) {
    // With duplicate keys the last row wins here, unlike in adopt.
    values_.insert_or_assign(
        row.key, Entry{row.intValue,
                       row.textValue ? std::optional(withValidUtf8(*row.textValue)) : std::nullopt,
                       /*pending=*/false});
  }
}

bool MemorySettingsStore::commit() {
  takePending();
  return true;
}

size_t MemorySettingsStore::pendingCount() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

std::vector<std::string> MemorySettingsStore::adopt(std::vector<Row> rows) {
  std::vector<std::string> mended;
  std::lock_guard lock(mutex_);
  for (Row& row : rows) {
    if (row.textValue) {
      std::string text = withValidUtf8(*row.textValue);
      if (text != *row.textValue) mended.push_back(row.key);
      row.textValue = std::move(text);
    }
    // Keeps a value that is already in the map, so the first of two duplicate rows wins. The key
    // is moved from here, which is why it is copied into the mended list earlier.
    values_.try_emplace(std::move(row.key),
                        Entry{row.intValue, std::move(row.textValue), /*pending=*/false});
  }
  return mended;
}

// The caller must already hold mutex_, here and in markPending; the mutex is not recursive, so
// locking again would hang.
MemorySettingsStore::Map::value_type& MemorySettingsStore::entryFor(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) it = values_.emplace(std::string(key), Entry{}).first;
  return *it;
}

void MemorySettingsStore::markPending(Map::value_type& entry) {
  // The flag keeps an entry in pending_ at most once, however often it changes between commits.
  if (entry.second.pending) return;
  entry.second.pending = true;
  pending_.push_back(&entry);
}

// Values are copied out under the lock and written without it, so a reward callback arriving
// during a slow disk write is not held up; a key it changes meanwhile is simply pending again.
std::vector<MemorySettingsStore::Row> MemorySettingsStore::takePending() {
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

void MemorySettingsStore::restorePending(const std::vector<Row>& rows) {
  std::lock_guard lock(mutex_);
  for (const Row& row : rows) {
    const auto it = values_.find(row.key);
    // Only the key is marked, and the row's old value is ignored: if the key was set again during
    // the failed write, the newer value stays and goes out next time.
    if (it != values_.end()) markPending(*it);
  }
}

}  // namespace rp
