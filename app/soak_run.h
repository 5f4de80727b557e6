#pragma once
// One level played headless for hours of game time by a soak driver, restarted after every
// outcome, with its memory, pending delayed calls, live routines and logged errors sampled
// throughout. After a warm-up the figures must settle: what the last quarter of the run reaches
// may not pass what the steady middle reached.
#include <string>

#include <nlohmann/json.hpp>

#include "app/soak_driver.h"
#include "bench/runs/headless_level.h"

namespace rp {

struct SoakOptions {
  double hours = 1;
  double sampleSeconds = 10;        // game time between samples
  double longestAttempt = 600;      // game seconds before a level with no outcome is restarted
};

struct SoakSummary {
  nlohmann::json figures;  // the per-level summary, as printed and as JSON
  bool ok = true;
  std::string breach;  // what went wrong, when not ok
};

SoakSummary soakLevel(bench::HeadlessLevel& level, SoakDriver& driver, const SoakOptions& options);

}  // namespace rp
