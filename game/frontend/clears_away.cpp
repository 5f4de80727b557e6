/*
 * When enabled, looks up each listed path and deactivates the object found there; a path without
 * an object is skipped.
 */
#include "game/frontend/clears_away.h"

#include "engine/core/runtime.h"

namespace rp {

RP_REGISTER(ClearsAway)

void ClearsAway::reflect(Reflect<ClearsAway>& r) {
  r.field("paths", &ClearsAway::paths);
}

void ClearsAway::onEnable() {
  for (const std::string& path : paths)
    if (GameObject* o = runtime().find(path)) o->setActive(false);
}

}  // namespace rp
