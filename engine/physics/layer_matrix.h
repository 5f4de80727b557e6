#pragma once
// Which of the 32 object layers collide with which. Symmetric; every pair collides until a
// scene switches it off.
#include <array>
#include <cstddef>
#include <cstdint>

namespace rp {

class LayerMatrix {
 public:
  LayerMatrix() { masks_.fill(0xffffffffu); }

  static bool valid(int layer) { return layer >= 0 && layer < 32; }
  // Layers outside 0..31 are ignored; the caller reports them.
  void setIgnore(int a, int b, bool ignore);
  bool ignored(int a, int b) const { return !collides(a, b); }
  bool collides(int a, int b) const {
    return valid(a) && valid(b) && (masks_[size_t(a)] >> b & 1u) != 0;
  }
  // True when any layer in `layersA` collides with any layer in `layersB` (bit sets).
  bool anyCollide(uint32_t layersA, uint32_t layersB) const;
  uint32_t mask(int layer) const { return valid(layer) ? masks_[size_t(layer)] : 0; }

 private:
  std::array<uint32_t, 32> masks_;
};

}  // namespace rp
