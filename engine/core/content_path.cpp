/*
 * Judges content names purely as text, without touching the disk.
 */
#include "engine/core/content_path.h"

namespace rp {

bool checkContentPath(std::string_view name, std::string& error) {
  // The quoted name stops at the first NUL, so the message itself never carries one.
  const std::string shown = "\"" + std::string(name.substr(0, name.find('\0'))) + "\"";
  if (name.empty()) return error = "an empty content path", false;
  if (name.find('\0') != std::string_view::npos)
    return error = "content path " + shown + "... holds a NUL byte", false;
  if (name.front() == '/' || name.find('\\') != std::string_view::npos)
    return error = "content path " + shown + " must be relative to the content folder, with / between folders", false;
  // Compares whole segments between slashes: "a/../b" is refused at its second segment, while
  // "a..b" passes.
  for (size_t at = 0; at <= name.size();) {
    size_t slash = name.find('/', at);
    if (slash == std::string_view::npos) slash = name.size();
    if (name.substr(at, slash - at) == "..")
      return error = "content path " + shown + " leaves the content folder", false;
    at = slash + 1;
  }
  return true;
}

bool looksLikeContentFile(std::string_view name) {
  // The name must be longer than the ending, so ".png" alone does not count, and case matters.
  for (std::string_view ending : {".obj", ".png", ".wav"})
    if (name.size() > ending.size() && name.substr(name.size() - ending.size()) == ending) return true;
  return false;
}

}  // namespace rp
