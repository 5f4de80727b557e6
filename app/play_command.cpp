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

}  // namespace

int playCommand(const CommandLine& cl) {
  PlayOptions options;
  std::string error;
  if (!parseOptions(cl, options, error)) {
    std::cerr << "riverpaddle play: " << error << " (riverpaddle play --help)\n";
    return 2;
  }
  int status = 1;
  std::unique_ptr<PlaySession> session = PlaySession::start(options, status);
  if (!session) return status;
  while (session->turn()) {
  }
  return session->finish();
}

}  // namespace rp
