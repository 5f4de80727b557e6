#pragma once
// The scenario step {"bot": "manual" | "auto", "within": SECONDS} (optionally "skill": "expert" |
// "novice" and "seed": N, the novice's seed): the autopilot plays the loaded
// level to its outcome. Won: the scenario goes on. Lost, or not done in time: status 1, with the
// level, the reason, the time and where the boat was.
#include "engine/scenario/scenario.h"

namespace rp::bot {

StepExtension scenarioStep();

}  // namespace rp::bot
