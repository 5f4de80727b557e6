/*
 * Turns the object a little each frame, rebuilding the rotation only when the frame time changes.
 */
#include "game/course/woodrotate.h"

#include "engine/core/runtime.h"

namespace rp {
namespace {
constexpr float kRollDegreesPerSecond = 10.0f;
}

RP_REGISTER(woodrotate)

void woodrotate::reflect(Reflect<woodrotate>&) {}

void woodrotate::update() {
  const float dt = runtime().time().delta();
  // The initial NaN equals nothing, so the first frame builds the roll.
  if (!(dt == rollFor_)) {
    rollFor_ = dt;
    roll_ = quatFromEulerDegrees(Vec3(kRollDegreesPerSecond * dt, 0, 0));
  }
  transform().rotate(roll_);
}

}  // namespace rp
