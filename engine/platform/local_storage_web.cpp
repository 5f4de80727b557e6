// The page's local storage, reached through small JavaScript functions. A page that may not use
// it (a private window, a blocked site) answers as if it held nothing and refuses every write.
#include <emscripten.h>

#include <cstdlib>

#include "engine/platform/local_storage.h"

namespace rp {
namespace {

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

}  // namespace

bool localStorageUsable() { return rp_storage_usable() != 0; }

std::optional<std::string> readLocalStorage(const std::string& key) {
  char* raw = rp_storage_get(key.c_str());
  if (!raw) return std::nullopt;
  return takeText(raw);
}

std::string writeLocalStorage(const std::string& key, const std::string& text) {
  return takeText(rp_storage_set(key.c_str(), text.c_str()));
}

bool localStorageHas(const std::string& key) { return rp_storage_has(key.c_str()) != 0; }

void removeLocalStorage(const std::string& key) { rp_storage_remove(key.c_str()); }

}  // namespace rp
