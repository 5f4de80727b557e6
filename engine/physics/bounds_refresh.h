#pragma once
// A body's bounds brought up to date between steps, for the rays that look at them. The step
// leaves most bodies inside the fattened box their broadphase leaf already holds; then all that
// Bullet's own update would change that outlasts the next step is the bounds kept on the proxy,
// and that is all this writes. A body that left its box is handed to Bullet's update, which
// moves the leaf and looks for new pairs as it always does.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletCollisionCommon.h>

namespace rp::physics_detail {

// `object` must be a body or a volume riding on one: the next step brings every such object's
// bounds up to date again before it looks for pairs, which is what lets the proxy's stage wait.
// The world's broadphase must be a btDbvtBroadphase.
void refreshBodyBounds(btCollisionWorld& world, btCollisionObject& object);

}  // namespace rp::physics_detail
