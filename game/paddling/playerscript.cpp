/*
 * Finds its own object's rigid body at start and pushes it along z from the physics step when an
 * arrow key goes down.
 */
#include "game/paddling/playerscript.h"

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"

namespace rp {

RP_REGISTER(playerscript)

void playerscript::reflect(Reflect<playerscript>& r) { r.field("RB", &playerscript::RB); }

void playerscript::start() { RB = gameObject().getComponent<Rigidbody>(); }

void playerscript::fixedUpdate() {
  // Left and right push the same way, and both together still give one push of 2; without a body
  // nothing happens.
  Input& input = Input::of(runtime());
  if (RB && (input.keyDown(Key::Left) || input.keyDown(Key::Right)))
    RB->AddForce(Vec3(0, 0, 2), ForceMode::VelocityChange);
}

}  // namespace rp
