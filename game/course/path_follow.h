#pragma once
// The move rule of everything that drives along a waypoint path (opponent boats, drifting logs):
// a waypoint counts as reached from above, the last one wraps back to the first, and the mover
// glides toward the waypoint at its own height while turning to face it.
#include <vector>

namespace rp {

class GameObject;
class Transform;

// The waypoint at `index`. A scene may hand over an index off the path; the mover then sets out
// from the first waypoint instead of reading past the end. None for an empty path.
GameObject* waypointAt(const std::vector<GameObject*>& path, int& index);

// When the mover is within `reach` of `waypoint` seen from above, moves on to the next one; past
// the last it is put back on the first, all three coordinates, and laps the path again.
void advanceWhenReached(Transform& mover, const std::vector<GameObject*>& path, int& index,
                        float reach, GameObject*& waypoint);

// One frame toward the waypoint: a straight step of at most `step` that never changes the height,
// then a turn toward it by `turnFraction` (0…1) of the way.
void stepToward(Transform& mover, const GameObject& waypoint, float step, float turnFraction);

}  // namespace rp
