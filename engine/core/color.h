#pragma once
// A linear RGBA colour; scene files write it as [r, g, b], [r, g, b, a] or "#rrggbb[aa]".
namespace rp {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

}  // namespace rp
