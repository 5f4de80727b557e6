#include "game/course/woodrotate.h"

#include "engine/core/runtime.h"

namespace rp {
namespace {
constexpr float kRollDegreesPerSecond = 10.0f;
}

RP_REGISTER(woodrotate)

void woodrotate::reflect(Reflect<woodrotate>&) {}

void woodrotate::update() {
  transform().rotate(Vec3(kRollDegreesPerSecond * runtime().time().delta(), 0, 0));
}

}  // namespace rp
