#pragma once
// Plays a recorded run back: a fresh runtime set up as the attempt started (the store's values,
// the random generator's state, the services of headless play), the level loaded, then every
// recorded frame with its time, its focus change and its input events, fed at the input's seam.
#include <string>

#include "app/replay/run_file.h"
#include "engine/scenario/runner.h"

namespace rp {

class Runtime;

// Why this build cannot play the run back exactly: another version or other content (naming
// which). Empty when it can.
std::string whyNotReplayable(const RunFile& run, const std::string& contentDir);

// Gives a fresh runtime the store values, random state and screen the run started with.
void setUpAsRecorded(Runtime& rt, const RunFile& run);
// Sets `rt` up as the run started and loads its level; false with `error`. `hooks` installs the
// services (a window's renderer among them for a picture).
bool startReplay(Runtime& rt, const RunFile& run, const std::string& contentDir,
                 const ScenarioHooks& hooks, std::string& error);
// Gives the runtime one recorded frame's focus change and input events, for its next frame.
void feedRecordedFrame(Runtime& rt, const RunFrame& frame);

// The whole run headless, to its outcome measured as the recorder measured it.
bool replayRun(const RunFile& run, const std::string& contentDir, const ScenarioHooks& hooks,
               RunOutcome& outcome, std::string& error);

}  // namespace rp
