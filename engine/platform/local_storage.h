#pragma once
// The page's local storage in the browser build: entries of text under keys, each written whole
// and at once. The settings store keeps its entry there, and the kept runs theirs.
#include <optional>
#include <string>

namespace rp {

// False when the page may not use local storage at all.
bool localStorageUsable();
// The entry's text; nothing when there is none.
std::optional<std::string> readLocalStorage(const std::string& key);
// "" once written, else the browser's reason (a full storage, mostly).
std::string writeLocalStorage(const std::string& key, const std::string& text);
bool localStorageHas(const std::string& key);
void removeLocalStorage(const std::string& key);

}  // namespace rp
