// `riverpaddle play`: the game in a window. Each turn of the loop polls the window's events into
// Input, runs one runtime frame and then renders it (frame step 8). With --frames it runs a fixed
// number of 1/60 s frames and can write the last one as a PNG, which works on SDL's offscreen
// driver with no display at all.
#include <iostream>
#include <memory>
#include <string>

#include "app/commands.h"
#include "app/level_names.h"
#include "app/play_session.h"
#include "app/replay/attempt_watch.h"
#include "app/replay/ghost_loader.h"
#include "app/replay/replay_run.h"
#include "app/replay/run_recorder.h"
#include "engine/core/runtime.h"

namespace rp {

namespace {

bool parseDevice(const CommandLine& cl, DeviceProfile& device, std::string& error) {
  auto flag = [&](const char* name) { return cl.flags.count(name) ? cl.flags.at(name) : ""; };
  if (!flag("--platform").empty() && !parsePlatform(flag("--platform"), device.platform))
    return error = "--platform takes android, iphone or other", false;
  if (!flag("--network").empty() && !parseReachability(flag("--network"), device.network))
    return error = "--network takes none, carrier or lan", false;
  if (!flag("--memory").empty() && !parseInt(flag("--memory"), 1, device.memoryMB))
    return error = "--memory takes a size in MB", false;
  return true;
}

bool parseOptions(const CommandLine& cl, PlayOptions& o, std::string& error) {
  auto flag = [&](const char* name) { return cl.flags.count(name) ? cl.flags.at(name) : ""; };
  o.content = cl.flags.count("--content") ? flag("--content") : defaultContentDir();
  o.store = flag("--store");
  o.scene = flag("--scene");
  o.screenshot = flag("--screenshot");
  o.echoLog = cl.flags.count("--log") > 0;
  o.window.fullscreen = cl.flags.count("--fullscreen") > 0;
  if (!flag("--width").empty() && !parseInt(flag("--width"), 1, o.window.width))
    return error = "--width takes a number of pixels", false;
  if (!flag("--height").empty() && !parseInt(flag("--height"), 1, o.window.height))
    return error = "--height takes a number of pixels", false;
  if (!flag("--frames").empty() && !parseInt(flag("--frames"), 1, o.frames))
    return error = "--frames takes a number of frames, 1 or more", false;
  if (!o.screenshot.empty() && o.frames < 0) o.frames = 1;
  // A fixed run leaves the player's save alone unless a store is named.
  if (o.store.empty() && o.frames < 0) o.store = defaultStorePath();
  // A fixed run is for pictures and checks: its timing must not depend on the display.
  o.window.vsync = o.frames < 0 && cl.flags.count("--no-vsync") == 0;
  o.paced = o.frames < 0 || cl.flags.count("--paced") > 0;
  if (!cl.positional.empty()) return error = "play takes no file arguments", false;
  if (!o.scene.empty() && !checkSceneName(o.content, o.scene, error)) return false;
  return parseDevice(cl, o.device, error);
}

// Shows a recorded run: the level as the attempt started, every recorded frame in turn, and once
// they are all played the outcome beside the recorded one. The window's own input is ignored and
// the player's save is left alone.
struct ShownRun {
  RunFile run;
  size_t next = 0;
  std::unique_ptr<AttemptWatch> watch;

  bool prepare(Runtime& rt) {
    setUpAsRecorded(rt, run);
    return true;
  }

  float drive(Runtime& rt) {
    if (!watch) watch = std::make_unique<AttemptWatch>(rt);
    if (next > 0) watch->observe();
    if (next == run.frames.size()) {
      const RunOutcome o = watch->outcome();
      std::cout << "the run ended " << o.result << " after " << o.time << " s"
                << (o == run.outcome ? ", as recorded\n" : ", NOT as recorded\n");
      ++next;
    }
    if (next > run.frames.size()) return 0;  // the last frame stays on screen
    const RunFrame& frame = run.frames[next++];
    feedRecordedFrame(rt, frame);
    return frame.dt;
  }
};

int showRun(const CommandLine& cl, PlayOptions& options, std::shared_ptr<ShownRun>& shown) {
  const std::string& file = cl.flags.at("--replay");
  shown = std::make_shared<ShownRun>();
  std::string error;
  if (!loadRun(file, shown->run, error)) {
    std::cerr << "riverpaddle play: " << error << "\n";
    return 2;
  }
  if (std::string why = whyNotReplayable(shown->run, options.content); !why.empty()) {
    std::cerr << "riverpaddle play: the run " << file << " cannot be shown: " << why << "\n";
    return 2;
  }
  if (!options.scene.empty()) {
    std::cerr << "riverpaddle play: --replay plays the run's own level; leave out --scene\n";
    return 2;
  }
  options.scene = shown->run.level;
  options.store.clear();  // a fresh store in memory, set up as the run's was
  options.prepare = [shown](Runtime& rt) { return shown->prepare(rt); };
  options.drive = [shown](Runtime& rt) { return shown->drive(rt); };
  return 0;
}

}  // namespace

int playCommand(const CommandLine& cl) {
  PlayOptions options;
  std::string error;
  if (!parseOptions(cl, options, error)) {
    std::cerr << "riverpaddle play: " << error << " (riverpaddle play --help)\n";
    return 2;
  }
  std::shared_ptr<ShownRun> shown;
  if (cl.flags.count("--replay"))
    if (int refused = showRun(cl, options, shown)) return refused;
  // Every level attempt of a player's session is kept, the last one and each level's best, and
  // the best one races as a ghost.
  RunRecorder* recorder = nullptr;
  if (!shown && options.frames < 0)
    options.prepare = [&recorder, content = options.content](Runtime& rt) {
      recorder = &keepRunsAndRaceGhosts(rt, content, folderShelf(defaultRunsDir()));
      return true;
    };
  int status = 1;
  std::unique_ptr<PlaySession> session = PlaySession::start(options, status);
  if (!session) return status;
  while (session->turn()) {
  }
  if (recorder) recorder->finish();
  return session->finish();
}

}  // namespace rp
