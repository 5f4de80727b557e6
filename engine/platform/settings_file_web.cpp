// The browser build's settings file: one entry of the page's local storage, holding every value
// as JSON. Local storage writes are whole and synchronous, so one setItem is the transaction.
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/platform/local_storage.h"
#include "engine/platform/settings_file.h"

namespace rp::detail {
namespace {

using json = nlohmann::json;

// Marks the entry as ours, so that anything else found under the key is moved aside.
constexpr const char* kMarker = "riverpaddle-settings";
constexpr int kSchemaVersion = 1;

// Texts that are not UTF-8 cannot go into JSON; they are kept with U+FFFD in their place rather
// than holding up every later save.
std::string dumpDocument(const json& doc) {
  return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

json freshDocument() { return json{{kMarker, kSchemaVersion}, {"values", json::object()}}; }

enum class Entry { kOurs, kNewer, kUnusable };

// Reads the saved values; kUnusable with `reason` when the entry is not a store of ours. A newer
// version's entry is read as far as it has values in this version's form.
Entry parseDocument(const std::string& text, json& doc, std::vector<SettingsRow>& rows,
                    std::string& reason) {
  doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) return reason = "it is not JSON", Entry::kUnusable;
  if (!doc.is_object() || !doc.contains(kMarker) || !doc.contains("values") ||
      !doc["values"].is_object())
    return reason = "it holds some other program's data", Entry::kUnusable;
  const json& version = doc[kMarker];
  const bool newer = version.is_number_integer() && version.get<int64_t>() > kSchemaVersion;
  if (version != kSchemaVersion && !newer)
    return reason = "it has an unknown version", Entry::kUnusable;
  for (auto& [key, value] : doc["values"].items()) {
    SettingsRow row{key, std::nullopt, std::nullopt};
    // Only this store writes the entry, and only 32-bit values; anything else was edited by hand.
    if (value.contains("int") && value["int"].is_number_integer()) {
      const int64_t n = value["int"].get<int64_t>();
      if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max())
        row.intValue = int32_t(n);
    }
    if (value.contains("text") && value["text"].is_string())
      row.textValue = value["text"].get<std::string>();
    rows.push_back(std::move(row));
  }
  return newer ? Entry::kNewer : Entry::kOurs;
}

class StorageFile : public SettingsFile {
 public:
  StorageFile(std::string key, json doc) : key_(std::move(key)), doc_(std::move(doc)) {}

  WriteOutcome write(const std::vector<SettingsRow>& rows) override {
    return store(rows, /*keepOthers=*/true);
  }
  WriteOutcome replaceAll(const std::vector<SettingsRow>& rows) override {
    return store(rows, /*keepOthers=*/false);
  }

 private:
  WriteOutcome store(const std::vector<SettingsRow>& rows, bool keepOthers) {
    lastError_.clear();
    json next = doc_;
    json& values = next["values"];
    if (!keepOthers) values = json::object();
    for (const SettingsRow& row : rows) {
      json value = json::object();
      if (row.intValue) value["int"] = *row.intValue;
      if (row.textValue) value["text"] = *row.textValue;
      values[row.key] = std::move(value);
    }
    const std::string error = writeLocalStorage(key_, dumpDocument(next));
    if (!error.empty()) {
      lastError_ = "the browser refused to store it: " + error;
      return WriteOutcome::kFailed;
    }
    doc_ = std::move(next);
    return WriteOutcome::kWritten;
  }

  const std::string key_;
  json doc_;  // what the entry holds now
};

}  // namespace

AttachedFile attachSettingsFile(const std::string& key) {
  AttachedFile out;
  auto memoryOnly = [&](const std::string& reason) {
    out.reports.push_back("cannot save to " + key + " (" + reason +
                          "); changes this session are kept in memory only");
  };
  if (!localStorageUsable()) {
    memoryOnly("this page may not use the browser's local storage");
    return out;
  }
  json doc = freshDocument();
  if (std::optional<std::string> text = readLocalStorage(key)) {
    std::string reason;
    const Entry entry = parseDocument(*text, doc, out.rows, reason);
    if (entry == Entry::kNewer) {
      // Left exactly as it is: the player may go back to the version that wrote it.
      out.reports.push_back(key + " belongs to a newer version of the game; it is only read, and "
                                  "changes this session are kept in memory only");
      return out;
    }
    if (entry == Entry::kUnusable) {
      out.rows.clear();
      const std::string aside =
          asideName(key, [](const std::string& name) { return localStorageHas(name); });
      const std::string error = writeLocalStorage(aside, *text);
      if (!error.empty()) {
        memoryOnly("it is unusable (" + reason + ") and could not be moved aside (" + error + ")");
        return out;
      }
      removeLocalStorage(key);
      out.reports.push_back(key + " was unusable (" + reason + "); moved it to " + aside +
                            " and started with fresh settings");
      doc = freshDocument();
    }
  }
  out.file = std::make_unique<StorageFile>(key, std::move(doc));
  return out;
}

}  // namespace rp::detail
