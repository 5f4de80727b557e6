// The pointer's course on the minimap: what is still ahead (the rings or current points to come
// and the finish), the opponents, and the pointer's own target ringed and kept in sight on the
// map's edge.
#include "engine/render/minimap_overlay.h"
#include "game/course/target_pointer.h"
#include "game/racecontrol/game_manager.h"

namespace rp {

namespace {
const Color kAhead{1, 0.6f, 0.1f, 0.95f};
const Color kNext{1, 0.85f, 0.1f, 1};
const Color kFinish{1, 1, 1, 1};
const Color kOpponent{0.9f, 0.15f, 0.15f, 1};
constexpr float kMarkRadius = 4;  // pixels of a 720-high screen
constexpr float kNextRadius = 6;
constexpr float kBoatRadius = 4.5f;
}  // namespace

void TargetPointer::markMap() {
  if (!map_) return;
  std::vector<MapMark>& marks = map_->marks;
  marks.clear();
  auto mark = [&](GameObject* object, Color color, float radius) {
    if (!object) return;
    bool next = object == target;
    marks.push_back({object->transform().position(), next ? kNext : color,
                     next ? kNextRadius : radius, next, next});
  };
  const std::vector<GameObject*>& course =
      manager_ && !manager_->Rings.empty() ? manager_->Rings : points_;
  int from = manager_ && !manager_->Rings.empty() ? manager_->intcountrings : currentPoint;
  for (size_t i = size_t(std::max(from, 0)); i < course.size(); ++i) mark(course[i], kAhead, kMarkRadius);
  mark(finish_, kFinish, kNextRadius);
  for (GameObject* rival : opponents_)
    if (rival && rival->activeInHierarchy()) mark(rival, kOpponent, kBoatRadius);
}

}  // namespace rp
