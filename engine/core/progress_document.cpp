/*
 * Turns settings rows into a JSON document and back. writeProgress picks each row's number or text
 * by whether its key is in textKeys, and readProgress uses the same list to decide which type a
 * value must have, so both sides need the same keys. Reading runs from cheap to costly: size,
 * nesting depth, parse, header, then each value. The first failure puts its reason in error and
 * empties the output, so callers never see a half-read document.
 */
#include "engine/core/progress_document.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/json_depth.h"

namespace rp {
namespace {

using json = nlohmann::json;

constexpr const char* kFieldFormat = "format";
constexpr const char* kFieldVersion = "formatVersion";
constexpr const char* kFieldGame = "gameVersion";
constexpr const char* kFieldExported = "exportedAt";
constexpr const char* kFieldValues = "values";
constexpr size_t kMostVersionLength = 64;

bool holdsText(std::string_view key, const std::vector<std::string_view>& textKeys) {
  return std::find(textKeys.begin(), textKeys.end(), key) != textKeys.end();
}

// The game's keys are short names of letters, digits, underscores, dots and dashes ("car3",
// "TotalScore"); anything else (a slash, a space, a control character) did not come from a save
// of ours.
bool plausibleKey(std::string_view key) {
  // Explicit ASCII ranges keep the answer independent of the locale, and any byte of a non-ASCII
  // character is refused.
  if (key.empty() || key.size() > kMostKeyLength) return false;
  return std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '_' || c == '.' || c == '-';
  });
}

// Lets dump escape quotes and control characters for the message. This dump throws on malformed
// UTF-8, so it is meant for strings that came through the JSON parser, as the keys and fields here
// did.
std::string inQuotes(std::string_view text) { return json(std::string(text)).dump(); }

// A value as the player would see it in the file, shortened.
std::string shown(const json& value) {
  std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
  constexpr size_t kMostShown = 40;
  if (text.size() > kMostShown) text = text.substr(0, kMostShown) + "...";
  return text;
}

// The refusals here and below assign the message first and then return what follows the comma,
// since assignment binds tighter than the comma operator.
bool readValue(const std::string& key, const json& value, bool text, SettingsRow& row,
               std::string& error) {
  row.key = key;
  if (text) {
    if (!value.is_string())
      return error = "the value of " + inQuotes(key) + " is " + shown(value) + ", not a text", false;
    const std::string& s = value.get_ref<const std::string&>();
    if (s.size() > kMostTextLength)
      return error = "the text of " + inQuotes(key) + " is far too long (" +
                     std::to_string(s.size()) + " bytes)",
             false;
    row.textValue = s;
    return true;
  }
  // The check goes by how the number was written: 3 passes, while 3.0 is parsed as floating point
  // and is refused.
  if (!value.is_number_integer())
    return error = "the value of " + inQuotes(key) + " is " + shown(value) +
                   ", not a whole number",
           false;
  // The parser stores non-negative integers as unsigned, so each kind is compared in its own type.
  // Read as int64_t, 18446744073709551615 would turn into -1 and seem to fit; compared unsigned it
  // is refused, as is 2147483648, one past the largest int32_t.
  const bool fits =
      value.is_number_unsigned()
          ? value.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max())
          : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
  if (!fits)
    return error = "the value of " + inQuotes(key) + " (" + shown(value) +
                   ") is out of the range the game stores",
           false;
  row.intValue = int32_t(value.get<int64_t>());
  return true;
}

bool readHeader(const json& doc, ProgressDocument& out, std::string& error) {
  if (!doc.is_object() || !doc.contains(kFieldFormat))
    return error = "it is not a file of saved progress (it has no \"format\")", false;
  if (doc[kFieldFormat] != kProgressFormat)
    return error = "it is not a file of saved progress (its format is " +
                   shown(doc[kFieldFormat]) + ")",
           false;
  for (const auto& [field, value] : doc.items()) {
    if (field != kFieldFormat && field != kFieldVersion && field != kFieldGame &&
        field != kFieldExported && field != kFieldValues)
      return error = "it has a field this game does not know: " + inQuotes(field), false;
  }
  // The document is const, and looking up an absent key with [] on a const object is undefined, so
  // contains is asked first for each field.
  const json* version = doc.contains(kFieldVersion) ? &doc[kFieldVersion] : nullptr;
  if (!version || !version->is_number_integer())
    return error = "its formatVersion is missing or not a whole number", false;
  // Compared in its own type for the same reason as the values. Refusing large numbers here also
  // means the signed read in the check for versions below 1 cannot wrap.
  const bool newer = version->is_number_unsigned()
                         ? version->get<uint64_t>() > uint64_t(kProgressFormatVersion)
                         : version->get<int64_t>() > kProgressFormatVersion;
  if (newer)
    return error = "it was exported by a newer version of the game (format version " +
                   shown(*version) + "; this version reads up to " +
                   std::to_string(kProgressFormatVersion) + ")",
           false;
  if (version->get<int64_t>() < 1)
    return error = "its format version " + shown(*version) + " is not one the game ever wrote",
           false;
  const json* game = doc.contains(kFieldGame) ? &doc[kFieldGame] : nullptr;
  if (!game || !game->is_string() || game->get_ref<const std::string&>().empty() ||
      game->get_ref<const std::string&>().size() > kMostVersionLength)
    return error = "its gameVersion is missing or not a version", false;
  out.gameVersion = game->get<std::string>();
  // This field may be absent, which leaves exportedAt empty. Only its type and length are checked,
  // not that it reads as a time.
  if (doc.contains(kFieldExported)) {
    const json& when = doc[kFieldExported];
    if (!when.is_string() || when.get_ref<const std::string&>().size() > kMostVersionLength)
      return error = "its exportedAt is not a time", false;
    out.exportedAt = when.get<std::string>();
  }
  return true;
}

bool readValues(const json& doc, const std::vector<std::string_view>& textKeys,
                ProgressDocument& out, std::string& error) {
  if (!doc.contains(kFieldValues) || !doc[kFieldValues].is_object())
    return error = "its \"values\" are missing", false;
  const json& values = doc[kFieldValues];
  if (values.size() > kMostProgressKeys)
    return error = "it has " + std::to_string(values.size()) +
                   " values, far more than any saved progress",
           false;
  for (const auto& [key, value] : values.items()) {
    if (!plausibleKey(key))
      return error = "it holds " + inQuotes(key) + ", which is not a key of the game's", false;
    SettingsRow row;
    // The key, not the JSON type, decides what is expected: a number under a text key is refused,
    // and so is a text under any other key.
    if (!readValue(key, value, holdsText(key, textKeys), row, error)) return false;
    out.rows.push_back(std::move(row));
  }
  return true;
}

std::string utcFormatted(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  // Room for the longer of the two stamps, which is 20 characters and the terminating null.
  char stamp[32];
  std::strftime(stamp, sizeof stamp, format, &utc);
  return stamp;
}

}  // namespace

std::string writeProgress(const std::vector<SettingsRow>& rows,
                          const std::vector<std::string_view>& textKeys,
                          std::string_view gameVersion, std::string_view exportedAt) {
  json values = json::object();  // keys sorted, so two exports of one save compare equal
  for (const SettingsRow& row : rows) {
    if (holdsText(row.key, textKeys)) {
      // A row whose key holds text but that carries only a number is skipped, and the reverse
      // below, so the file never holds a value that readProgress would refuse for its type.
      if (row.textValue) values[row.key] = *row.textValue;
    } else if (row.intValue) {
      values[row.key] = *row.intValue;
    }
  }
  // Kept in this order rather than alphabetically, so the file reads from its name down.
  nlohmann::ordered_json doc;
  doc[kFieldFormat] = kProgressFormat;
  doc[kFieldVersion] = kProgressFormatVersion;
  doc[kFieldGame] = gameVersion;
  doc[kFieldExported] = exportedAt;
  doc[kFieldValues] = std::move(values);
  // Malformed UTF-8 is written as replacement characters, where the default handler would throw.
  return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

bool readProgress(std::string_view text, const std::vector<std::string_view>& textKeys,
                  ProgressDocument& out, std::string& error) {
  out = ProgressDocument{};
  // readHeader and readValues fill the output as they go, so a bad value late in the file would
  // otherwise leave the version and earlier rows behind.
  auto refused = [&] {
    out = ProgressDocument{};
    return false;
  };
  if (text.size() > kMostProgressBytes)
    return error = "it is " + std::to_string(text.size()) +
                   " bytes, far bigger than any saved progress",
           refused();
  if (text.empty()) return error = "it is empty", refused();
  // Runs on the raw text, before any nested values are built. Only whether a message came back
  // matters, so no file name is passed.
  if (!jsonTooDeep(text, "").empty())
    return error = "it is not a file of saved progress (it nests far too deep)", refused();
  // With exceptions off, bad input gives a discarded value, which has to be checked before the
  // document is used.
  const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded())
    return error = "it is not a file of saved progress, or it is damaged (it is not valid JSON)",
           refused();
  if (!readHeader(doc, out, error) || !readValues(doc, textKeys, out, error)) return refused();
  return true;
}

std::string utcTimestamp() { return utcFormatted("%Y-%m-%dT%H:%M:%SZ"); }
std::string utcFileStamp() { return utcFormatted("%Y%m%dT%H%M%SZ"); }

}  // namespace rp
