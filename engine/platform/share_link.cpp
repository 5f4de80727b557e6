/*
 * Builds link addresses by appending encoded query values to a page address, keeping any fragment
 * last.
 */
#include "engine/platform/share_link.h"

namespace rp {
namespace {
bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}
}  // namespace

std::string percentEncode(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size() * 3);
  for (char ch : value) {
    // Where char is signed, byte 0xC3 would be negative and its shifted value would index before
    // kHex. Unsigned, it gives 12 and 3, so "%C3".
    const auto c = static_cast<unsigned char>(ch);
    if (unreserved(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

std::string withQuery(std::string_view page,
                      std::initializer_list<std::pair<std::string_view, std::string_view>> params) {
  // The query goes before a "#fragment": after it, it would be part of the fragment.
  const size_t hash = page.find('#');
  std::string out(page.substr(0, hash));
  const std::string_view fragment = hash == std::string_view::npos ? "" : page.substr(hash);
  // For page "p?a=1#x" and the pair b, "c d", the result is "p?a=1&b=c%20d#x".
  char separator = out.find('?') == std::string::npos ? '?' : '&';
  for (const auto& [key, value] : params) {
    out += separator;
    out += key;
    out += '=';
    out += percentEncode(value);
    separator = '&';
  }
  return out.append(fragment);
}

}  // namespace rp
