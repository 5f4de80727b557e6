/*
 * Writes each pair into both layers' masks, so a test may start from either side.
 */
#include "engine/physics/layer_matrix.h"

namespace rp {

void LayerMatrix::setIgnore(int a, int b, bool ignore) {
  if (!valid(a) || !valid(b)) return;
  if (ignore) {
    masks_[size_t(a)] &= ~(1u << b);
    masks_[size_t(b)] &= ~(1u << a);
  } else {
    masks_[size_t(a)] |= 1u << b;
    masks_[size_t(b)] |= 1u << a;
  }
}

bool LayerMatrix::anyCollide(uint32_t layersA, uint32_t layersB) const {
  // The loop ends once no set bits are left, which keeps `i` below 32.
  for (int i = 0; layersA != 0; ++i, layersA >>= 1)
    if ((layersA & 1u) && (masks_[size_t(i)] & layersB)) return true;
  return false;
}

}  // namespace rp
