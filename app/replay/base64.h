#pragma once
// Bytes as text and back, for stores that keep only text (the browser's local storage).
#include <optional>
#include <string>

namespace rp {

std::string toBase64(const std::string& bytes);
// Nothing when `text` is not base64 (a wrong letter, a wrong length or padding in the middle).
std::optional<std::string> fromBase64(const std::string& text);

}  // namespace rp
