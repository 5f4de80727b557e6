#pragma once
// The player's whole progress as a file, and back: what Settings' Export and Import and the
// `export` and `import` commands share. An import first keeps the progress it replaces (see
// ProgressFiles), then replaces the store's every value in one transaction, so a failure at
// any point leaves the progress as it was.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/progress_document.h"
#include "engine/core/settings_store.h"

namespace rp {

// The document of everything `store` holds, stamped with this build's version and the time.
std::string exportProgress(const SettingsStore& store);
// Checks a file's text; false with `error` saying what is wrong with it.
bool readProgressFile(std::string_view text, ProgressDocument& out, std::string& error);
// "420 coins, 2 boats": enough for the player to tell two saves apart.
std::string progressSummary(const std::vector<SettingsRow>& rows);

// Where the replaced progress goes: true with `where` naming the place, or false with `error`.
using KeepReplaced =
    std::function<bool(const std::string& text, std::string& where, std::string& error)>;
// Keeps the current progress with `keep`, then puts the document's values in place of it. False
// with `error` when either step fails, and the store then holds what it held. `kept` names
// where the replaced progress is.
bool importProgress(SettingsStore& store, const ProgressDocument& doc, const KeepReplaced& keep,
                    std::string& kept, std::string& error);

}  // namespace rp
