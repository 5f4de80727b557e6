#include "engine/physics/ray_grid.h"

#include <algorithm>
#include <cmath>

namespace rp::physics_detail {
namespace {

// Cells about as long as a sensor ray: a ray crosses one to four of them. A power of two, so
// that finding a cell is an exact product.
constexpr float kRayCellSize = 8.f;
constexpr float kPerRayCell = 1 / kRayCellSize;
// How far an object may drift before it is filed again: a boat takes a few dozen steps.
constexpr float kRayFilingMargin = 1.f;
// Bounds over this many cells are tried on every ray instead of being filed in each cell.
constexpr int kMaxFiledCells = 24;
// Cells are found by hashing; buckets shared by far cells only cost a bounds test.
constexpr size_t kRayBuckets = 1024;
// Beyond this many cells from the origin a cell index would not fit the hash; such bounds are
// wide.
constexpr float kRayGridReach = 1e6f;

// floor() for values well inside an int, without the library call.
int cellIndex(float v) {
  const int i = int(v);
  return float(i) > v ? i - 1 : i;
}

}  // namespace

RayGrid::RayGrid() : buckets_(kRayBuckets) {}

RayGrid::CellRange RayGrid::rangeOf(float x0, float z0, float x1, float z1) {
  CellRange r;
  x0 *= kPerRayCell;
  z0 *= kPerRayCell;
  x1 *= kPerRayCell;
  z1 *= kPerRayCell;
  // Written so that NaN bounds come out wide too.
  const bool within = std::abs(x0) < kRayGridReach && std::abs(z0) < kRayGridReach &&
                      std::abs(x1) < kRayGridReach && std::abs(z1) < kRayGridReach;
  if (!within) {
    r.wide = true;
    return r;
  }
  r.x0 = cellIndex(x0);
  r.z0 = cellIndex(z0);
  r.x1 = cellIndex(x1);
  r.z1 = cellIndex(z1);
  r.wide = r.cells() > kMaxFiledCells;
  return r;
}

bool RayGrid::boxesMeet(const btVector3& lo, const btVector3& hi, const btBroadphaseProxy& p) {
  return lo.x() <= p.m_aabbMax.x() && hi.x() >= p.m_aabbMin.x() && lo.y() <= p.m_aabbMax.y() &&
         hi.y() >= p.m_aabbMin.y() && lo.z() <= p.m_aabbMax.z() && hi.z() >= p.m_aabbMin.z();
}

std::vector<uint32_t>& RayGrid::bucket(int x, int z) {
  const uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(z) * 19349663u;
  return buckets_[h % kRayBuckets];
}

void RayGrid::file(uint32_t index) {
  const CellRange& r = entries_[index].range;
  if (r.wide) {
    wide_.push_back(index);
    return;
  }
  for (int x = r.x0; x <= r.x1; ++x)
    for (int z = r.z0; z <= r.z1; ++z) bucket(x, z).push_back(index);
}

void RayGrid::unfile(uint32_t index) {
  // One entry per cell it was filed in; the order left behind does not matter to a query.
  auto drop = [index](std::vector<uint32_t>& list) {
    auto it = std::find(list.begin(), list.end(), index);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
  };
  const CellRange& r = entries_[index].range;
  if (r.wide) {
    drop(wide_);
    return;
  }
  for (int x = r.x0; x <= r.x1; ++x)
    for (int z = r.z0; z <= r.z1; ++z) drop(bucket(x, z));
}

void RayGrid::place(Entry& e) {
  // An object out of the broadphase has no bounds and is never offered; it files as a point.
  const btBroadphaseProxy* proxy = e.object->getBroadphaseHandle();
  if (!proxy) {
    e.box = FiledBox{};
  } else {
    e.box = {proxy->m_aabbMin.x() - kRayFilingMargin, proxy->m_aabbMin.z() - kRayFilingMargin,
             proxy->m_aabbMax.x() + kRayFilingMargin, proxy->m_aabbMax.z() + kRayFilingMargin};
  }
  e.range = rangeOf(e.box.x0, e.box.z0, e.box.x1, e.box.z1);
}

bool RayGrid::matches(const btCollisionObjectArray& objects) const {
  if (entries_.size() != size_t(objects.size())) return false;
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].object != objects[int(i)]) return false;
  return true;
}

void RayGrid::fileAll(const btCollisionObjectArray& objects) {
  for (auto& list : buckets_) list.clear();
  wide_.clear();
  entries_.assign(size_t(objects.size()), Entry{});
  for (int i = 0; i < objects.size(); ++i) {
    Entry& e = entries_[size_t(i)];
    e.object = objects[i];
    place(e);
    file(uint32_t(i));
  }
}

bool RayGrid::moved(const btCollisionObject& object) {
  const int index = object.getWorldArrayIndex();
  if (index < 0 || size_t(index) >= entries_.size() || entries_[size_t(index)].object != &object)
    return false;
  Entry& e = entries_[size_t(index)];
  const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  if (!proxy || e.box.holds(*proxy)) return true;
  const CellRange before = e.range;
  place(e);
  if (e.range == before) return true;
  const CellRange now = e.range;
  e.range = before;
  unfile(uint32_t(index));
  e.range = now;
  file(uint32_t(index));
  return true;
}

}  // namespace rp::physics_detail
