/*
 * The calm effect goes up at start, before any physics step has read the flag. Each step then sets
 * both objects from a single read, so they get opposite states.
 */
#include "game/course/water_effcet_controoler.h"

#include "engine/core/runtime.h"
#include "game/paddling/water_effect_flag.h"

namespace rp {
namespace {
void show(GameObject* object, bool shown) {
  if (object) object->setActive(shown);
}
}  // namespace

RP_REGISTER(WaterEffcetControoler)

void WaterEffcetControoler::reflect(Reflect<WaterEffcetControoler>& r) {
  r.field("Speedparticles", &WaterEffcetControoler::Speedparticles)
      .field("Stopparticles", &WaterEffcetControoler::Stopparticles)
      .op("Delay", &WaterEffcetControoler::Delay);
}

void WaterEffcetControoler::start() {
  show(Speedparticles, false);
  show(Stopparticles, true);
}

void WaterEffcetControoler::fixedUpdate() {
  const bool fast = WaterEffectFlag::of(runtime()).CustomWaterEffectBool;
  show(Speedparticles, fast);
  show(Stopparticles, !fast);
}

// Lasts only until the next physics step, which sets both objects from the flag again.
void WaterEffcetControoler::Delay() { show(Stopparticles, true); }

}  // namespace rp
