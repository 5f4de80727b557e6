/*
 * Registers a component without fields, whose presence alone is the mark.
 */
#include "engine/ui/follows_world.h"

namespace rp {

RP_REGISTER(FollowsWorld)

void FollowsWorld::reflect(Reflect<FollowsWorld>&) {}

}  // namespace rp
