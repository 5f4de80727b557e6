/*
 * Each frame, asks the runtime to keep its own object through scene loads.
 */
#include "game/frontend/dontdestroy_script.h"

#include "engine/core/runtime.h"

namespace rp {

RP_REGISTER(dontdestroyScript)

void dontdestroyScript::reflect(Reflect<dontdestroyScript>&) {}

void dontdestroyScript::update() { runtime().dontDestroyOnLoad(gameObject()); }

}  // namespace rp
