#pragma once
// Where short rays look first: every collision object's bounds in the broadphase, binned into
// square cells on the ground plane. An opponent's sensor ray, a few metres long, then meets the
// handful of objects in the cells it crosses instead of walking both of Bullet's broadphase trees
// with every volume and both bank walls in them. Objects spanning many cells (a bank, a plane)
// are kept aside and tried by their bounds on every ray.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

namespace rp::physics_detail {

class RayGrid {
 public:
  // A ray covering more cells than this is left to Bullet's broadphase.
  static constexpr int kMaxRayCells = 16;

  RayGrid();

  // Whether these are the objects filed, in Bullet's order.
  bool matches(const btCollisionObjectArray& objects) const;
  // Files every object afresh by its present bounds: after objects came or went.
  void fileAll(const btCollisionObjectArray& objects);
  // Files an object again once its bounds have left the box it was filed by; false when it is
  // not filed where Bullet's array has it (the caller files all afresh).
  bool moved(const btCollisionObject& object);

  // Calls visit(object) once for every filed object whose bounds the segment's box overlaps,
  // those in the segment's cells first, then the wide ones; false (and no call) when the
  // segment covers more than kMaxRayCells cells.
  template <class Visit>
  bool forEachNear(const btVector3& from, const btVector3& to, Visit&& visit);

 private:
  struct CellRange {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    bool wide = false;  // too many cells, or bounds beyond the grid's reach
    bool operator==(const CellRange&) const = default;
    int64_t cells() const { return int64_t(x1 - x0 + 1) * int64_t(z1 - z0 + 1); }
  };
  // An object is filed by its bounds on the ground plane grown by a margin, so that a body
  // drifting a little stays where it is filed; it is filed again once it leaves that box.
  struct FiledBox {
    float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    bool holds(const btBroadphaseProxy& p) const {
      return p.m_aabbMin.x() >= x0 && p.m_aabbMin.z() >= z0 && p.m_aabbMax.x() <= x1 &&
             p.m_aabbMax.z() <= z1;
    }
  };
  struct Entry {
    btCollisionObject* object = nullptr;
    FiledBox box;
    CellRange range;
    uint32_t seen = 0;  // the query that last visited it
  };

  static CellRange rangeOf(float x0, float z0, float x1, float z1);
  static bool boxesMeet(const btVector3& lo, const btVector3& hi, const btBroadphaseProxy& p);
  // Where the object's present bounds file it.
  static void place(Entry& e);
  std::vector<uint32_t>& bucket(int x, int z);
  void file(uint32_t index);
  void unfile(uint32_t index);

  std::vector<Entry> entries_;  // in Bullet's array order
  std::vector<std::vector<uint32_t>> buckets_;
  std::vector<uint32_t> wide_;
  uint32_t query_ = 0;
};

template <class Visit>
bool RayGrid::forEachNear(const btVector3& from, const btVector3& to, Visit&& visit) {
  btVector3 lo = from, hi = from;
  lo.setMin(to);
  hi.setMax(to);
  const CellRange cells = rangeOf(lo.x(), lo.z(), hi.x(), hi.z());
  if (cells.wide || cells.cells() > kMaxRayCells) return false;
  if (++query_ == 0) {
    for (Entry& e : entries_) e.seen = 0;
    query_ = 1;
  }
  auto offer = [&](uint32_t index) {
    Entry& e = entries_[index];
    if (e.seen == query_) return;
    e.seen = query_;
    const btBroadphaseProxy* proxy = e.object->getBroadphaseHandle();
    if (proxy && boxesMeet(lo, hi, *proxy)) visit(*e.object);
  };
  for (int x = cells.x0; x <= cells.x1; ++x)
    for (int z = cells.z0; z <= cells.z1; ++z)
      for (uint32_t index : bucket(x, z)) offer(index);
  for (uint32_t index : wide_) offer(index);
  return true;
}

}  // namespace rp::physics_detail
