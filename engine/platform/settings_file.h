#pragma once
// Where the settings store keeps its values between sessions. One file per platform back end: a
// SQLite file on desktop systems (settings_file_sqlite.cpp), the page's local storage in the
// browser build (settings_file_web.cpp). Both behave alike: what cannot be read is moved aside,
// never deleted, and reported; what cannot be written leaves the store in memory only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rp::detail {

struct SettingsRow {
  std::string key;
  std::optional<int32_t> intValue;
  std::optional<std::string> textValue;
};

class SettingsFile {
 public:
  virtual ~SettingsFile() = default;
  // Writes the rows in one transaction; on failure nothing is written and lastError() says why.
  virtual bool write(const std::vector<SettingsRow>& rows) = 0;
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
