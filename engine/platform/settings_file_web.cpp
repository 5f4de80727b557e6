// The browser build's settings file: one entry of the page's local storage, holding every value
// as JSON. Local storage writes are whole and synchronous, so one setItem is the transaction.
#include <emscripten.h>

#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/platform/settings_file.h"

namespace rp::detail {
namespace {

using json = nlohmann::json;

// Marks the entry as ours, so that anything else found under the key is moved aside.
constexpr const char* kMarker = "riverpaddle-settings";
constexpr int kSchemaVersion = 1;

// clang-format off
// 1 when the page may use local storage (a private window or a blocked site may not).
EM_JS(int, rp_storage_usable, (), {
  try {
    var s = window.localStorage;
    var probe = "__riverpaddle_probe__";
    s.setItem(probe, "1");
    s.removeItem(probe);
    return 1;
  } catch (e) {
    return 0;
  }
});

// The entry's text, or null when there is none. The caller frees it.
EM_JS(char*, rp_storage_get, (const char* key), {
  var text = null;
  try { text = window.localStorage.getItem(UTF8ToString(key)); } catch (e) { text = null; }
  if (text === null) return 0;
  var size = lengthBytesUTF8(text) + 1;
  var out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

// "" on success, else the browser's reason (a full storage, mostly). The caller frees it.
EM_JS(char*, rp_storage_set, (const char* key, const char* text), {
  var error = "";
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
  } catch (e) {
    error = (e && e.name ? e.name : "Error") + (e && e.message ? ": " + e.message : "");
  }
  var size = lengthBytesUTF8(error) + 1;
  var out = _malloc(size);
  stringToUTF8(error, out, size);
  return out;
});

EM_JS(int, rp_storage_has, (const char* key), {
  try { return window.localStorage.getItem(UTF8ToString(key)) !== null ? 1 : 0; } catch (e) { return 0; }
});

EM_JS(void, rp_storage_remove, (const char* key), {
  try { window.localStorage.removeItem(UTF8ToString(key)); } catch (e) {}
});
// clang-format on

std::string takeText(char* raw) {
  std::string text = raw ? raw : "";
  std::free(raw);
  return text;
}

std::optional<std::string> readEntry(const std::string& key) {
  char* raw = rp_storage_get(key.c_str());
  if (!raw) return std::nullopt;
  return takeText(raw);
}

std::string writeEntry(const std::string& key, const std::string& text) {
  return takeText(rp_storage_set(key.c_str(), text.c_str()));
}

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
    const std::string error = writeEntry(key_, dumpDocument(next));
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
  if (!rp_storage_usable()) {
    memoryOnly("this page may not use the browser's local storage");
    return out;
  }
  json doc = freshDocument();
  if (std::optional<std::string> text = readEntry(key)) {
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
          asideName(key, [](const std::string& name) { return rp_storage_has(name.c_str()) != 0; });
      const std::string error = writeEntry(aside, *text);
      if (!error.empty()) {
        memoryOnly("it is unusable (" + reason + ") and could not be moved aside (" + error + ")");
        return out;
      }
      rp_storage_remove(key.c_str());
      out.reports.push_back(key + " was unusable (" + reason + "); moved it to " + aside +
                            " and started with fresh settings");
      doc = freshDocument();
    }
  }
  out.file = std::make_unique<StorageFile>(key, std::move(doc));
  return out;
}

}  // namespace rp::detail
