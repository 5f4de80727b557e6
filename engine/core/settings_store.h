#pragma once
// The player's persistent key-value store as the runtime and the components see it: progress,
// menu settings, one-time flags and the advert mailbox keys. Scenes never talk to each other
// directly; they leave values here.
//
// Everything is served from memory. A write is visible at once and reaches the save on the next
// commit (the runtime commits at the end of each frame, on scene change, focus loss and exit), so
// a frame that changes nothing costs no disk write. The advertising SDK may call setInt from its
// own thread; every function is safe to call concurrently with the others.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rp {

// One key as a save holds it.
struct SettingsRow {
  std::string key;
  std::optional<int32_t> intValue;
  std::optional<std::string> textValue;
};

class SettingsStore {
 public:
  using Reporter = std::function<void(const std::string&)>;  // clear one-line messages for the log

  // No save at all: for tests, scenarios and fixed runs.
  static std::unique_ptr<SettingsStore> inMemory();
  // The player's save at `path`. Supplied by the platform layer (a SQLite file on the desktop,
  // the page's local storage in the browser, see engine/platform/settings_store.h); the runtime
  // itself never opens one, it is handed a store.
  static std::unique_ptr<SettingsStore> open(const std::string& path, Reporter report = {});

  virtual ~SettingsStore() = default;

  virtual int32_t getInt(std::string_view key, int32_t absent = 0) const = 0;
  virtual std::optional<int32_t> findInt(std::string_view key) const = 0;
  // Always valid UTF-8, whatever the save held.
  virtual std::optional<std::string> getText(std::string_view key) const = 0;
  virtual void setInt(std::string_view key, int32_t value) = 0;
  virtual void setText(std::string_view key, std::string_view value) = 0;

  // Every key the store holds, with its values, in no particular order.
  virtual std::vector<SettingsRow> values() const = 0;
  // Puts `rows` in place of everything the store holds, in memory and in the save, in one
  // transaction: afterwards the store holds exactly these keys. Changes not yet committed are
  // dropped with the rest. False, with nothing changed and `error` saying why, when the save
  // cannot take them (a save that is only read, a full disk, a save another copy keeps busy).
  virtual bool replaceAll(const std::vector<SettingsRow>& rows, std::string& error) = 0;

  // Writes every value changed since the last commit in one transaction, without waiting for a
  // save that is busy. Returns true when there was nothing to do or the write succeeded; on
  // failure the changes stay pending for the next commit.
  virtual bool commit() = 0;
  // The last commit before the game closes: waits a few seconds for a busy save and retries.
  // False when changes meant for the save could not be written (and are lost); a store that said
  // at start that it keeps changes in memory only has nothing more to admit and returns true.
  virtual bool commitAtExit() = 0;
  virtual size_t pendingCount() const = 0;
  // False when values will not outlive the process (inMemory(), or a save that could not be used).
  virtual bool isPersistent() const = 0;
  virtual const std::string& path() const = 0;

 protected:
  SettingsStore() = default;
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;
};

}  // namespace rp
