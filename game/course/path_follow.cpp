/*
 * Keeps no state of its own: the caller holds the index and waypoint, `waypointAt` picks them,
 * `advanceWhenReached` replaces both together and `stepToward` moves only the mover.
 */
#include "game/course/path_follow.h"

#include "engine/core/game_object.h"
#include "game/course/steering.h"

namespace rp {

GameObject* waypointAt(const std::vector<GameObject*>& path, int& index) {
  if (path.empty()) return nullptr;
  if (index < 0 || index >= int(path.size())) index = 0;
  return path[size_t(index)];
}

// Needs a waypoint that is not null and a path that is not empty; neither is checked.
void advanceWhenReached(Transform& mover, const std::vector<GameObject*>& path, int& index,
                        float reach, GameObject*& waypoint) {
  const Vec3 here = mover.position();
  const Vec3 there = waypoint->transform().position();
  const Vec2 gap(there.x - here.x, there.z - here.z);
  if (glm::length(gap) > reach) return;
  ++index;
  if (index >= int(path.size())) {
    // With three points the index goes 2, 3, then 0; a next call from there finds the gap zero and
    // moves on to 1.
    index = 0;
    mover.setPosition(path.front()->transform().position());
  }
  waypoint = path[size_t(index)];
}

void stepToward(Transform& mover, const GameObject& waypoint, float step, float turnFraction) {
  const Vec3 there = waypoint.transform().position();
  const Vec3 start = mover.position();
  mover.setPosition(moveTowards(start, Vec3(there.x, start.y, there.z), step));
  // Resting right on its waypoint the mover has nowhere to face and keeps the heading it has.
  if (auto heading = headingAlong(there - mover.position()))
    mover.setRotation(glm::slerp(mover.rotation(), *heading, glm::clamp(turnFraction, 0.0f, 1.0f)));
}

}  // namespace rp
