#pragma once
// How deep a JSON text nests, measured on the text before it is parsed. Deeply nested values
// cost a stack frame per level wherever they are copied, compared or printed, so files the game
// reads (scenes, templates, scenarios) are refused beyond a depth no real file comes near.
#include <string>
#include <string_view>

namespace rp {

// Real content nests under 20 levels; this leaves room for any hand-written file.
constexpr int kMostJsonDepth = 256;

// "FILE: line N: nested more than kMostJsonDepth levels deep" when `text` nests too deep, naming
// the line where it first goes past the limit; empty when it does not.
std::string jsonTooDeep(std::string_view text, const std::string& file);

}  // namespace rp
