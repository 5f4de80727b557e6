// The browser's progress files: an export is downloaded, an import comes from the browser's file
// picker, and the progress an import replaces is kept in the page's local storage.
#include <emscripten.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/progress_document.h"
#include "engine/platform/progress_files.h"

namespace rp::detail {
namespace {

// clang-format off
// Hands the text to the browser as a download of that name.
EM_JS(void, rp_progress_download, (const char* name, const char* text), {
  var blob = new Blob([UTF8ToString(text)], {type: "application/json"});
  var link = document.createElement("a");
  link.href = URL.createObjectURL(blob);
  link.download = UTF8ToString(name);
  link.style.display = "none";
  document.body.appendChild(link);
  link.click();
  setTimeout(function() { URL.revokeObjectURL(link.href); link.remove(); }, 1000);
});

// "" on success, else why local storage refused. The caller frees it.
EM_JS(char*, rp_progress_keep, (const char* key, const char* text), {
  var error = "";
  try { window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text)); }
  catch (e) { error = (e && e.name ? e.name : "Error"); }
  var size = lengthBytesUTF8(error) + 1;
  var out = _malloc(size);
  stringToUTF8(error, out, size);
  return out;
});

// Opens the file picker. The chosen file is read as text (a file too big to be saved progress
// is not read at all) and waits in Module.rpPickedProgress until the game takes it.
EM_JS(void, rp_progress_pick, (int mostBytes), {
  var input = document.createElement("input");
  input.type = "file";
  input.accept = ".json,application/json";
  input.style.display = "none";
  input.addEventListener("change", function() {
    var file = input.files && input.files[0];
    input.remove();
    if (!file) return;
    if (file.size > mostBytes) {
      Module.rpPickedProgress = {name: file.name, text: "",
                                 error: "it is " + file.size + " bytes, far bigger than any saved progress"};
      return;
    }
    var reader = new FileReader();
    reader.onload = function() { Module.rpPickedProgress = {name: file.name, text: String(reader.result), error: ""}; };
    reader.onerror = function() { Module.rpPickedProgress = {name: file.name, text: "", error: "the browser could not read it"}; };
    reader.readAsText(file);
  });
  document.body.appendChild(input);
  input.click();
});

// The picked file as JSON {name, text, error}, or null. The caller frees it.
EM_JS(char*, rp_progress_take_picked, (), {
  var picked = Module.rpPickedProgress;
  if (!picked) return 0;
  Module.rpPickedProgress = null;
  var json = JSON.stringify(picked);
  var size = lengthBytesUTF8(json) + 1;
  var out = _malloc(size);
  stringToUTF8(json, out, size);
  return out;
});
// clang-format on

}  // namespace

bool writeExport(const std::string& /*savePath*/, const std::string& text, std::string& where,
                 std::string& /*error*/) {
  const std::string name = ProgressFiles::kExportPrefix + utcFileStamp() + ".json";
  rp_progress_download(name.c_str(), text.c_str());
  where = "your browser's downloads, as " + name;
  return true;
}

bool writeKept(const std::string& savePath, const std::string& text, std::string& where,
               std::string& error) {
  const std::string key = savePath + ProgressFiles::kKeptInfix + utcFileStamp();
  char* raw = rp_progress_keep(key.c_str(), text.c_str());
  const std::string refused = raw ? raw : "";
  std::free(raw);
  if (!refused.empty()) {
    error = "the browser would not keep the current progress (" + refused + ")";
    return false;
  }
  where = "the page's local storage, as " + key;
  return true;
}

std::optional<IncomingFile> pickFile(const std::string& /*savePath*/) {
  rp_progress_pick(int(kMostProgressBytes));
  return std::nullopt;
}

std::optional<IncomingFile> pickedFile() {
  char* raw = rp_progress_take_picked();
  if (!raw) return std::nullopt;
  const nlohmann::json picked = nlohmann::json::parse(raw, nullptr, false);
  std::free(raw);
  IncomingFile file;
  if (!picked.is_object()) return IncomingFile{"", "", "the browser handed over no file"};
  file.name = picked.value("name", "");
  file.text = picked.value("text", "");
  file.error = picked.value("error", "");
  return file;
}

IncomingFile readFile(const std::string& path) {
  return IncomingFile{path, "", "the page cannot open files by name"};
}

std::string describeFolder(const std::string& /*savePath*/) {
  return "Export downloads a file. Import asks for a file.";
}

}  // namespace rp::detail
