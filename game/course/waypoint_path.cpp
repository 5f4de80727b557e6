/*
 * Flattens the hierarchy below a group into one list by recursion.
 */
#include "game/course/waypoint_path.h"

#include "engine/core/game_object.h"

namespace rp {
namespace {

void appendActiveBelow(const GameObject& parent, std::vector<GameObject*>& out) {
  for (const auto& child : parent.children()) {
    if (!child->activeInHierarchy() || child->destroyed()) continue;
    // Goes in before the recursion, which puts a parent ahead of its children. The pointers are
    // borrowed and keep no waypoint alive.
    out.push_back(child.get());
    appendActiveBelow(*child, out);
  }
}

}  // namespace

std::vector<GameObject*> waypointPath(const GameObject* group) {
  std::vector<GameObject*> path;
  if (group && group->activeInHierarchy()) appendActiveBelow(*group, path);
  return path;
}

}  // namespace rp
