#pragma once
// What a screen where nothing moves costs, played as the game plays it without display sync:
// frames paced to 60 Hz by sleeping, frames that would show nothing new not drawn, and Auto
// quality steering the scale from the frames' work. A level paused through its own pause, or the
// menu, in an offscreen window; the share of one core is the process's CPU time (the GL driver's
// threads included) over the wall time.
#include <string>

#include "bench/runs/headless_level.h"

namespace rp::bench {

struct StillRun {
  double coreShare = 0;  // 1 is one core kept busy
  int frames = 0;
  int drawn = 0;
};

enum class Stillness {
  AsItIs,       // the scene as the game shows it
  Paused,       // the level's own pause first
  CameraAtRest  // the menu's orbiting camera stopped
};

bool stillScreen(const LevelSetup& setup, Stillness how, double seconds, StillRun& out,
                 std::string& error);

}  // namespace rp::bench
