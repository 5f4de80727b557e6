/*
 * Packs three bytes into a 24-bit group and cuts it into four 6-bit letters, or does the reverse.
 * Decoding rejects bad text as a whole rather than returning part of it. Empty input gives an
 * empty string both ways.
 */
#include "app/replay/base64.h"

#include <algorithm>
#include <cstdint>

namespace rp {
namespace {

constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kNotALetter = -1;

int letterValue(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return kNotALetter;
}

}  // namespace

std::string toBase64(const std::string& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t group = 0;
    // Without the uint8_t cast, a byte above 127 could spread its sign bits over the group.
    for (size_t k = 0; k < 3; ++k) group = group << 8 | (k < n ? uint8_t(bytes[i + k]) : 0);
    // n bytes fill n + 1 letters: the single byte "M" (77) gives 19 and 16, so "TQ==".
    for (size_t k = 0; k < 4; ++k) out += k <= n ? kLetters[(group >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

std::optional<std::string> fromBase64(const std::string& text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    // Padding counts only at the very end; any other '=' goes to letterValue() and fails the text.
    const size_t pad = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
    uint32_t group = 0;
    for (size_t k = 0; k < 4; ++k) {
      const int v = k < 4 - pad ? letterValue(text[i + k]) : 0;
      if (v == kNotALetter) return std::nullopt;
      group = group << 6 | uint32_t(v);
    }
    for (size_t k = 0; k < 3 - pad; ++k) out += char((group >> (16 - 8 * k)) & 0xff);
  }
  return out;
}

}  // namespace rp
