#pragma once
// The smaller figures: how long a level takes to load, how many frames a press takes to reach
// the boat, what the store costs, and how much memory the process peaked at.
#include <string>

#include "bench/runs/headless_level.h"
#include "bench/runs/sample_stats.h"

namespace rp::bench {

struct LoadTimes {
  double firstMs = 0;  // the first load, reading and parsing the files
  Summary againMs;     // loading the same level again (files cached, as on a restart)
};
bool measureLoad(const LevelSetup& setup, LoadTimes& out, std::string& error);

// Frames from a press to a change of the boat's drive input `boat.v`: 0 means the frame that
// takes the press already shows it. -1 when it never changed within ten frames.
struct InputLatency {
  int keyFrames = -1;     // the right arrow key
  int buttonFrames = -1;  // the right paddle button on the HUD, through the UI event system
};
bool measureInputLatency(const LevelSetup& setup, InputLatency& out, std::string& error);

struct StoreCosts {
  double readNs = 0;          // an integer read
  double commitUs = 0;        // the end-of-frame commit of three changed keys to a file
  double idleCommitNs = 0;    // the commit of a frame that changed nothing
};
StoreCosts measureStore();

long peakRssKb();

}  // namespace rp::bench
