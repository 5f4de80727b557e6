#pragma once
// Which collider pairs touch, step by step, and what changed since the step before: the source
// of enter, stay and exit events. Pairs are kept sorted by the colliders' ids, so events go out
// in the same order on every run.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace rp::physics_detail {

struct ColliderRecord;

struct PairHit {
  uint64_t key = 0;             // lower id, higher id and the trigger bit; see makeKey
  ColliderRecord* a = nullptr;  // the collider with the lower id
  ColliderRecord* b = nullptr;
  bool trigger = false;
  Vec3 point{0};
  Vec3 normalOnA{0};       // from b towards a
  Vec3 velocityOfBOnA{0};  // b's velocity at the point minus a's
  int substep = 0;
  float distance = 0;

  static uint64_t makeKey(uint32_t lowId, uint32_t highId, bool trigger) {
    return uint64_t(lowId) << 32 | uint64_t(highId) << 1 | (trigger ? 1u : 0u);
  }
};

enum class EventPhase { Enter, Stay, Exit };

struct PairEvent {
  EventPhase phase;
  PairHit hit;
};

class PairTracker {
 public:
  // Collects the points of one step (all substeps); the last substep's deepest point wins.
  void beginStep() { current_.clear(); }
  void add(const PairHit& hit) { current_.push_back(hit); }
  // Compares this step's pairs with the last step's: exits, then enters, then stays.
  void endStep(std::vector<PairEvent>& events);

  // Drops every pair of a collider that left the world, handing them back for its exits.
  void removeCollider(const ColliderRecord* record, std::vector<PairHit>& removed);
  void clear() {
    touching_.clear();
    current_.clear();
  }
  const std::vector<PairHit>& touching() const { return touching_; }

 private:
  std::vector<PairHit> touching_;  // sorted by key, one entry per pair
  std::vector<PairHit> current_;
  std::vector<PairEvent> enters_, stays_;  // scratch, kept to spare allocations every step
};

}  // namespace rp::physics_detail
