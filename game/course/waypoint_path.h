#pragma once
// The waypoint path every path follower on the course drives along (opponent boats, drifting
// logs, path-facing objects): the objects below a path group, in the order a designer reads the
// hierarchy.
#include <vector>

namespace rp {

class GameObject;

// Every active object below `group`, at any depth, depth-first: a parent before its children,
// siblings in their order. The group itself is left out, and so is every inactive object with
// all that lies below it, so a designer can switch a detour off in the scene. An inactive or
// missing group gives an empty path.
std::vector<GameObject*> waypointPath(const GameObject* group);

}  // namespace rp
