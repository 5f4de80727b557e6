#pragma once
#include "engine/scenario/runner.h"

namespace rp {

// Connects the scenario runner to the input, UI and advert layers of this build.
const ScenarioHooks& scenarioHooks();

}  // namespace rp
