#pragma once
// Rendered frames of a level at 1280 x 720 in an offscreen window: the runtime frame, the draw
// and glFinish, so the time is what the frame costs rather than what queueing it costs.
#include <string>

#include "bench/runs/headless_level.h"
#include "bench/runs/sample_stats.h"

namespace rp::bench {

struct RenderRun {
  Summary ms;
  std::string renderer;  // what GL reported
};

// False with `error` set when no GL context can be had or the level does not load.
bool renderFrames(const LevelSetup& setup, int warmup, int frames, RenderRun& out,
                  std::string& error);

}  // namespace rp::bench
