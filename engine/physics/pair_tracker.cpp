/*
 * Turns the hits gathered over a step into enter, stay and exit events. endStep reduces current_
 * to one hit per key, merges it with the last step's touching_ and then swaps the two. The merge
 * relies on both lists being sorted by key, which removeCollider preserves for touching_.
 */
#include "engine/physics/pair_tracker.h"

#include <algorithm>

namespace rp::physics_detail {
namespace {

// Within a pair: a later substep first, then the deeper point.
bool better(const PairHit& x, const PairHit& y) {
  if (x.substep != y.substep) return x.substep > y.substep;
  return x.distance < y.distance;
}

void collapse(std::vector<PairHit>& hits) {
  std::sort(hits.begin(), hits.end(), [](const PairHit& x, const PairHit& y) {
    if (x.key != y.key) return x.key < y.key;
    return better(x, y);
  });
  // unique keeps the first of each run of equal keys, which the sort has made the best hit.
  hits.erase(std::unique(hits.begin(), hits.end(),
                         [](const PairHit& x, const PairHit& y) { return x.key == y.key; }),
             hits.end());
}

}  // namespace

void PairTracker::endStep(std::vector<PairEvent>& events) {
  collapse(current_);
  enters_.clear();
  stays_.clear();
  size_t i = 0, j = 0;
  while (i < touching_.size() || j < current_.size()) {
    // Touching keys {1, 3} against current {3, 5} give exit 1, stay 3, enter 5. An exit carries
    // the old hit, a stay the new one.
    if (j == current_.size() || (i < touching_.size() && touching_[i].key < current_[j].key)) {
      events.push_back({EventPhase::Exit, touching_[i++]});
    } else if (i == touching_.size() || current_[j].key < touching_[i].key) {
      enters_.push_back({EventPhase::Enter, current_[j++]});
    } else {
      stays_.push_back({EventPhase::Stay, current_[j++]});
      ++i;
    }
  }
  events.insert(events.end(), enters_.begin(), enters_.end());
  events.insert(events.end(), stays_.begin(), stays_.end());
  touching_.swap(current_);
  current_.clear();
}

void PairTracker::removeCollider(const ColliderRecord* record, std::vector<PairHit>& removed) {
  auto gone = [&](const PairHit& h) { return h.a == record || h.b == record; };
  // Only touching_ is handed back: pairs found only in current_ have had no enter event yet.
  for (const PairHit& h : touching_)
    if (gone(h)) removed.push_back(h);
  touching_.erase(std::remove_if(touching_.begin(), touching_.end(), gone), touching_.end());
  current_.erase(std::remove_if(current_.begin(), current_.end(), gone), current_.end());
}

}  // namespace rp::physics_detail
