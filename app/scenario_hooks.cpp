#include "app/scenario_hooks.h"

namespace rp {

const ScenarioHooks& scenarioHooks() {
  static const ScenarioHooks hooks{};
  return hooks;
}

}  // namespace rp
