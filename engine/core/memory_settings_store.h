#pragma once
// The values of a settings store, held in memory with the set of keys changed since the last
// commit. On its own it is the store of tests and scenarios (SettingsStore::inMemory()); the
// platform's saved store builds on it and writes the changed keys to the save.
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/core/settings_store.h"

namespace rp {

// `text` with every byte that is not part of well-formed UTF-8 replaced by U+FFFD. Texts leave
// the store as JSON and on screen, and both need UTF-8.
std::string withValidUtf8(std::string_view text);

class MemorySettingsStore : public SettingsStore {
 public:
  MemorySettingsStore() = default;

  int32_t getInt(std::string_view key, int32_t absent = 0) const override;
  std::optional<int32_t> findInt(std::string_view key) const override;
  std::optional<std::string> getText(std::string_view key) const override;
  void setInt(std::string_view key, int32_t value) override;
  void setText(std::string_view key, std::string_view value) override;

  std::vector<SettingsRow> values() const override;
  bool replaceAll(const std::vector<SettingsRow>& rows, std::string& error) override;

  // Nothing to write to: the changes are simply no longer pending.
  bool commit() override;
  bool commitAtExit() override { return commit(); }
  size_t pendingCount() const override;
  bool isPersistent() const override { return false; }
  const std::string& path() const override { return path_; }

 protected:
  using Row = SettingsRow;
  explicit MemorySettingsStore(std::string path) : path_(std::move(path)) {}

  // Takes in what a save held. Texts that are not UTF-8 are mended; returns their keys.
  std::vector<std::string> adopt(std::vector<Row> rows);
  // The changed values, no longer marked pending; a key changed meanwhile is pending again.
  std::vector<Row> takePending();
  // Holds exactly `rows` from now on, none of them pending.
  void replaceValues(const std::vector<Row>& rows);
  // Marks rows whose write failed as pending again.
  void restorePending(const std::vector<Row>& rows);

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

  Map::value_type& entryFor(std::string_view key);
  void markPending(Map::value_type& entry);

  const std::string path_;
  mutable std::mutex mutex_;  // guards values_ and pending_; held only for map work
  Map values_;
  // Map nodes never move and keys are never deleted, so pointers stay valid.
  std::vector<Map::value_type*> pending_;
};

}  // namespace rp
