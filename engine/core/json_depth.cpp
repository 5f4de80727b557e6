#include "engine/core/json_depth.h"

namespace rp {

namespace {
// Where `text` first nests deeper than `most` arrays and objects, or npos; brackets inside strings
// and comments do not count.
size_t tooDeepAt(std::string_view text, int most) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '/' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*')) {
      // Comments are allowed in content files; brackets in them do not nest.
      const bool line = text[i + 1] == '/';
      const size_t end = text.find(line ? "\n" : "*/", i + 2);
      if (end == std::string_view::npos) break;
      i = end + (line ? 0 : 1);
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > most) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string_view::npos;
}
}  // namespace

std::string jsonTooDeep(std::string_view text, const std::string& file) {
  const size_t at = tooDeepAt(text, kMostJsonDepth);
  if (at == std::string_view::npos) return {};
  size_t line = 1;
  for (size_t i = 0; i < at; ++i) line += text[i] == '\n';
  return file + ": line " + std::to_string(line) + ": nested more than " +
         std::to_string(kMostJsonDepth) + " levels deep";
}

}  // namespace rp
