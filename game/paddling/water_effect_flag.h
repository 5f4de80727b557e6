#pragma once
// The game's one global flag, `CustomWaterEffectBool`: true while the player's boat moves
// forward fast. The water props and the fast-water effect read it; the boat's vehicle
// controller writes it every physics step. It lives in the runtime, and every scene starts
// with it false. Scenarios probe it as "CustomWaterEffectBool".
#include "engine/core/service.h"

namespace rp {

class Runtime;

class WaterEffectFlag : public Service {
 public:
  static WaterEffectFlag& of(Runtime& rt);

  bool CustomWaterEffectBool = false;

  void sceneLoaded() override { CustomWaterEffectBool = false; }
  bool probe(std::string_view name, nlohmann::json& out) const override;
};

}  // namespace rp
