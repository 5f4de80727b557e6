/*
 * Creates the flag service on first use and answers probes for its value.
 */
#include "game/paddling/water_effect_flag.h"

#include <memory>

#include "engine/core/runtime.h"

namespace rp {

WaterEffectFlag& WaterEffectFlag::of(Runtime& rt) {
  // The runtime owns the flag, so later calls find the same one.
  if (auto* flag = rt.service<WaterEffectFlag>()) return *flag;
  return rt.addService(std::make_unique<WaterEffectFlag>());
}

bool WaterEffectFlag::probe(std::string_view name, nlohmann::json& out) const {
  if (name != "CustomWaterEffectBool") return false;
  out = CustomWaterEffectBool;
  return true;
}

}  // namespace rp
