/*
 * Finds which pixel rectangles must be drawn again when one list of HUD pieces replaces another,
 * and which rectangles are left over around a given set. addChanges compares the two lists and
 * feeds the bounds of differing pieces to a PixelAreas, which keeps its rectangles disjoint and
 * few by merging. complementOf relies on that disjointness and cuts the remaining window into
 * strips.
 */
#include "engine/render/hud_damage.h"

#include <algorithm>
#include <limits>

namespace rp {

namespace {

PixelRect grown(const PixelRect& r, int by) { return {r.min - by, r.max + by}; }

bool samePiece(const PieceLook& a, const PieceLook& b) {
  return !a.redrawn && !b.redrawn && a.look == b.look && a.bounds == b.bounds;
}

}  // namespace

// Rectangles that only share an edge do not overlap, since max is exclusive: [0,4) and [4,8) have
// no pixel in common.
bool overlaps(const PixelRect& a, const PixelRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

void PixelAreas::add(PixelRect r) {
  if (r.empty()) return;
  // Whatever the new rectangle reaches joins it, until it reaches nothing more.
  for (bool grew = true; grew;) {
    grew = false;
    for (size_t i = 0; i < rects_.size(); ++i) {
      // With a gap of 4, a rectangle ending at 10 takes in one starting at 13 but not one starting
      // at 14.
      if (!overlaps(grown(rects_[i], gap_), r)) continue;
      r = unite(r, rects_[i]);
      // The order of rects_ carries no meaning, so the last one fills the hole. The scan then
      // restarts, because the grown r may reach rectangles already passed over.
      rects_[i] = rects_.back();
      rects_.pop_back();
      grew = true;
      break;
    }
  }
  rects_.push_back(r);
  if (rects_.size() > most_) mergeCheapest();
}

// Needs at least two rectangles, so most_ has to be 1 or more. Each call takes two out and adds
// one back, so the recursion through add ends.
void PixelAreas::mergeCheapest() {
  size_t best[2] = {0, 1};
  long long waste = std::numeric_limits<long long>::max();
  for (size_t i = 0; i < rects_.size(); ++i)
    for (size_t j = i + 1; j < rects_.size(); ++j) {
      // Pixels the union covers that neither rectangle did: two 10x10 squares side by side, 10
      // apart, unite to 300 pixels and waste 100.
      const long long w =
          unite(rects_[i], rects_[j]).area() - rects_[i].area() - rects_[j].area();
      if (w < waste) waste = w, best[0] = i, best[1] = j;
    }
  const PixelRect merged = unite(rects_[best[0]], rects_[best[1]]);
  // best[1] is the larger index; erasing it first keeps best[0] pointing at the right rectangle.
  rects_.erase(rects_.begin() + std::ptrdiff_t(best[1]));
  rects_.erase(rects_.begin() + std::ptrdiff_t(best[0]));
  add(merged);  // it may now reach others
}

long long PixelAreas::area() const {
  long long sum = 0;
  for (const PixelRect& r : rects_) sum += r.area();
  return sum;
}

// In a 10x10 window, a rectangle over x 2 to 5 and y 3 to 6 gives bands 0-3, 3-6 and 6-10: the
// outer two stay whole and the middle one leaves x 0-2 and 5-10, four rectangles in all.
std::vector<PixelRect> complementOf(const std::vector<PixelRect>& rects, glm::ivec2 size) {
  // Band by band between the rectangles' top and bottom edges, the gaps between those crossing it.
  std::vector<int> ys = {0, size.y};
  for (const PixelRect& r : rects) {
    ys.push_back(std::clamp(r.min.y, 0, size.y));
    ys.push_back(std::clamp(r.max.y, 0, size.y));
  }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  std::vector<PixelRect> rest, crossing;
  // A gap as wide as one ending right below it grows that one instead.
  auto addGap = [&](PixelRect gap) {
    for (PixelRect& below : rest)
      if (below.min.x == gap.min.x && below.max.x == gap.max.x && below.max.y == gap.min.y) {
        below.max.y = gap.max.y;
        return;
      }
    rest.push_back(gap);
  };
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    const int y0 = ys[i], y1 = ys[i + 1];
    crossing.clear();
    // Bands end at every rectangle edge, so a rectangle either spans a band's full height or
    // misses it.
    for (const PixelRect& r : rects)
      if (!r.empty() && r.min.y <= y0 && r.max.y >= y1) crossing.push_back(r);
    std::sort(crossing.begin(), crossing.end(),
              [](const PixelRect& a, const PixelRect& b) { return a.min.x < b.min.x; });
    int x = 0;
    for (const PixelRect& r : crossing) {
      if (r.min.x > x) addGap({{x, y0}, {std::min(r.min.x, size.x), y1}});
      x = std::max(x, r.max.x);
    }
    if (x < size.x) addGap({{x, y0}, {size.x, y1}});
  }
  return rest;
}

void addChanges(const std::vector<PieceLook>& before, const std::vector<PieceLook>& after,
                PixelAreas& areas) {
  if (before.size() == after.size()) {
    for (size_t i = 0; i < after.size(); ++i)
      if (!samePiece(before[i], after[i])) {
        // The old bounds are needed to wipe what the piece left behind, the new ones to show it
        // where it is now.
        areas.add(before[i].bounds);
        areas.add(after[i].bounds);
      }
    return;
  }
  // Going from A B C to A X B C gives start = 1 and end = 2, so only X's bounds are added.
  const size_t shorter = std::min(before.size(), after.size());
  size_t start = 0;
  while (start < shorter && samePiece(before[start], after[start])) ++start;
  size_t end = 0;
  // Stopping at shorter - start keeps a piece already matched from the front from being matched
  // again from the back.
  while (end < shorter - start &&
         samePiece(before[before.size() - 1 - end], after[after.size() - 1 - end]))
    ++end;
  for (size_t i = start; i < before.size() - end; ++i) areas.add(before[i].bounds);
  for (size_t i = start; i < after.size() - end; ++i) areas.add(after[i].bounds);
}

}  // namespace rp
