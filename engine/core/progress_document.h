#pragma once
// The player's progress as a file of its own, to carry it to another machine or back it up: a
// small JSON document with every key of the settings store. The same text works on the desktop
// (whose save is a SQLite file) and in the browser (whose save lives in local storage).
//
//   { "format": "riverpaddle-progress", "formatVersion": 1, "gameVersion": "0.16.0",
//     "exportedAt": "2026-12-25T16:40:00Z", "values": { "TotalScore": 420, ... } }
//
// Reading is strict, because an import replaces the whole save: anything that is not exactly a
// document of this kind (another program's file, a damaged or hand-edited one, one from a newer
// version of the game) is refused with the reason, and nothing of it is used.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/settings_store.h"

namespace rp {

inline constexpr std::string_view kProgressFormat = "riverpaddle-progress";
inline constexpr int kProgressFormatVersion = 1;

// Bounds no real progress comes near (a full save is a few dozen keys and under 2 kB), so that a
// wrong file picked by mistake is refused before it costs memory or time.
inline constexpr size_t kMostProgressBytes = 256 * 1024;
inline constexpr size_t kMostProgressKeys = 1000;
inline constexpr size_t kMostKeyLength = 64;
inline constexpr size_t kMostTextLength = 1024;

struct ProgressDocument {
  std::string gameVersion;  // the version that exported it
  std::string exportedAt;   // UTC, ISO 8601; empty when the file does not say
  std::vector<SettingsRow> rows;
};

// The document for `rows`, keys in order. `textKeys` are the keys that hold text; every other
// key holds a whole number, and a row without the value its key holds is left out.
std::string writeProgress(const std::vector<SettingsRow>& rows,
                          const std::vector<std::string_view>& textKeys,
                          std::string_view gameVersion, std::string_view exportedAt);

// Reads a document written by writeProgress (by this or an earlier version of the game). False
// with `error` saying, in a sentence a player can follow, what is wrong; `out` is then empty.
bool readProgress(std::string_view text, const std::vector<std::string_view>& textKeys,
                  ProgressDocument& out, std::string& error);

// The current UTC time as exportedAt holds it, and as file names take it ("20261225-164000").
std::string utcTimestamp();
std::string utcFileStamp();

}  // namespace rp
