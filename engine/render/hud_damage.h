#pragma once
// Where the HUD's picture changed between two passes, in whole pixels of the window, so only
// those parts are drawn again. A pass is its pieces in drawing order; any pixel outside the
// areas found is touched by the same pieces, in the same order, in both passes, so it shows the
// same.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace rp {

// Pixels [min, max) of the window; x to the right, y up.
struct PixelRect {
  glm::ivec2 min{0}, max{0};
  bool empty() const { return max.x <= min.x || max.y <= min.y; }
  long long area() const { return empty() ? 0 : (long long)(max.x - min.x) * (max.y - min.y); }
  bool operator==(const PixelRect&) const = default;
};
bool overlaps(const PixelRect& a, const PixelRect& b);
PixelRect unite(const PixelRect& a, const PixelRect& b);

// A piece of a pass: the pixels it may touch, and what it draws there.
struct PieceLook {
  PixelRect bounds;
  uint64_t look = 0;
  // Its texture was drawn anew since the last pass (a minimap's picture): it differs whatever
  // its look says.
  bool redrawn = false;
};

// A few rectangles, none overlapping another, covering everything added to them. Rectangles
// that touch or lie within `gap` pixels of each other become one; beyond `most` of them, the two
// whose union wastes the fewest pixels merge.
class PixelAreas {
 public:
  explicit PixelAreas(size_t most, int gap) : most_(most), gap_(gap) {}
  void add(PixelRect r);
  const std::vector<PixelRect>& rects() const { return rects_; }
  long long area() const;
  void clear() { rects_.clear(); }

 private:
  void mergeCheapest();
  size_t most_;
  int gap_;
  std::vector<PixelRect> rects_;
};

// The rest of a window of `size` pixels once `rects` (none overlapping another) are taken out of
// it, as rectangles overlapping neither those nor each other.
std::vector<PixelRect> complementOf(const std::vector<PixelRect>& rects, glm::ivec2 size);

// Adds to `areas` where a window showing `before` would show something else once it shows
// `after`: the old and new bounds of each piece that changed. Pieces are paired in order where
// both passes have as many; otherwise the unchanged pieces at the start and at the end are paired
// and everything between them counts as changed.
void addChanges(const std::vector<PieceLook>& before, const std::vector<PieceLook>& after,
                PixelAreas& areas);

}  // namespace rp
