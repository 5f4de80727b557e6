#pragma once
// Where the settings store keeps its values between sessions. One file per platform back end: a
// SQLite file on desktop systems (settings_file_sqlite.cpp), the page's local storage in the
// browser build (settings_file_web.cpp). Both behave alike: what cannot be read is moved aside,
// never deleted, and reported; what cannot be written leaves the store in memory only.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/memory_settings_store.h"

namespace rp::detail {

using rp::SettingsRow;

enum class WriteOutcome {
  kWritten,
  kBusy,    // another copy of the game is writing; trying again later will do
  kFailed,  // a real failure: a full disk, an I/O error
};

class SettingsFile {
 public:
  virtual ~SettingsFile() = default;
  // Writes the rows in one transaction; on failure nothing is written and lastError() says why.
  virtual WriteOutcome write(const std::vector<SettingsRow>& rows) = 0;
  // Puts the rows in place of every saved value, in one transaction; on failure the save keeps
  // what it had.
  virtual WriteOutcome replaceAll(const std::vector<SettingsRow>& rows) = 0;
  // How long a write may wait for another copy of the game to finish its own; 0 by default, so
  // that a frame's commit never stalls the frame.
  virtual void setBusyWait(std::chrono::milliseconds /*wait*/) {}
  const std::string& lastError() const { return lastError_; }

 protected:
  std::string lastError_;
};

struct AttachedFile {
  std::unique_ptr<SettingsFile> file;  // null: this session keeps its changes in memory only
  std::vector<SettingsRow> rows;       // the values saved so far
  std::vector<std::string> reports;    // what went wrong on the way, one clear line each
};

// Where an unusable save is moved: "<path>.corrupt-<UTC time>", with "-2", "-3"... while `taken`
// says the name is in use. Two bad saves within one second must not share a name, or moving the
// second would lose the first.
std::string asideName(const std::string& path,
                      const std::function<bool(const std::string&)>& taken);

// Opens the saved values at `path` (creating what is missing), moving an unusable save aside.
AttachedFile attachSettingsFile(const std::string& path);

}  // namespace rp::detail
