#pragma once
// Rendered frames of a level at 1280 x 720 in an offscreen window: the runtime frame, the draw
// and glFinish, so the time is what the frame costs rather than what queueing it costs. At Auto
// quality the frame times steer the scale as they do in play (for a 60 Hz display).
#include <string>

#include "bench/runs/headless_level.h"
#include "bench/runs/sample_stats.h"
#include "engine/render/render_quality.h"

namespace rp::bench {

struct RenderRun {
  Summary ms;
  std::string renderer;  // what GL reported
  float lastScale = 1;    // of the 3-D pass, at the last frame
  Summary hudRedrawn;     // the share of the window whose HUD each frame drew anew
};

// False with `error` set when no GL context can be had or the level does not load.
bool renderFrames(const LevelSetup& setup, RenderQuality quality, int warmup, int frames,
                  RenderRun& out, std::string& error);

}  // namespace rp::bench
