#pragma once
// Timed headless frames of a level under the stroke pattern, with the shares of our physics
// step and of Bullet's own stepping inside it measured in the same frames.
#include "bench/runs/headless_level.h"
#include "bench/runs/sample_stats.h"

namespace rp::bench {

struct FrameRunOptions {
  int warmup = 300;
  int frames = 20000;
  // Past this distance down the course the boat is put back at the start (0: never), so that a
  // long run keeps paddling the course instead of leaving it.
  float wrapZ = 0;
};

struct FrameRun {
  Summary us;                   // whole frames, microseconds
  double bulletUsPerFrame = 0;  // Bullet stepping the same world, microseconds per frame
  double worldUsPerFrame = 0;   // our physics steps (Bullet's included), microseconds per frame
  double ratio = 0;             // mean frame over Bullet's share of it
  double stepRatio = 0;         // our physics step over Bullet's own step inside it
  int restarts = 0;             // outcomes (or offers) that stopped the level, each restarted
  double travelled = 0;         // metres the player's boat covered in the timed frames
};

FrameRun runFrames(HeadlessLevel& level, const FrameRunOptions& options);

}  // namespace rp::bench
