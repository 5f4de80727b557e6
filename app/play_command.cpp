// `riverpaddle play`: the game in a window. Each turn of the loop polls the window's events into
// Input, runs one runtime frame and then renders it (frame step 8). With --frames it runs a fixed
// number of 1/60 s frames and can write the last one as a PNG, which works on SDL's offscreen
// driver with no display at all.
#include <iostream>
#include <memory>
#include <string>

#include "app/commands.h"
#include "engine/core/runtime.h"
#include "engine/input/sdl_input.h"
#include "engine/audio/audio_system.h"
#include "engine/platform/adverts.h"
#include "engine/platform/analytics.h"
#include "engine/platform/build_settings.h"
#include "engine/platform/device.h"
#include "engine/platform/system_browser.h"
#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/scene_io/scene_files.h"

namespace rp {

namespace {

struct PlayOptions {
  std::string content;
  std::string store;
  std::string scene;
  std::string screenshot;
  int frames = -1;  // run until the window closes
  WindowOptions window;
  DeviceProfile device;
};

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
  o.window.fullscreen = cl.flags.count("--fullscreen") > 0;
  if (!flag("--width").empty() && !parseInt(flag("--width"), 1, o.window.width))
    return error = "--width takes a number of pixels", false;
  if (!flag("--height").empty() && !parseInt(flag("--height"), 1, o.window.height))
    return error = "--height takes a number of pixels", false;
  if (!flag("--frames").empty() && !parseInt(flag("--frames"), 1, o.frames))
    return error = "--frames takes a number of frames, 1 or more", false;
  if (!o.screenshot.empty() && o.frames < 0) o.frames = 1;
  // A fixed run is for pictures and checks: its timing must not depend on the display.
  o.window.vsync = o.frames < 0 && cl.flags.count("--no-vsync") == 0;
  if (!cl.positional.empty()) return error = "play takes no file arguments", false;
  return parseDevice(cl, o.device, error);
}

void explainNoDisplay(const std::string& why) {
  std::cerr << "riverpaddle play: " << why
            << "\n  To play headless, run a scenario: riverpaddle run SCENARIO.json"
            << "\n  To render pictures without a display: SDL_VIDEODRIVER=offscreen riverpaddle "
               "play --scene NAME --frames N --screenshot FILE.png\n";
}

std::unique_ptr<SettingsStore> openStore(const PlayOptions& o) {
  // A fixed run leaves the player's save alone unless a store is named.
  if (o.store.empty() && o.frames > 0) return SettingsStore::inMemory();
  return SettingsStore::open(
      o.store.empty() ? defaultStorePath() : o.store,
      [](const std::string& m) { std::cerr << "riverpaddle: " << m << "\n"; });
}

// The content is checked before any window opens, so a missing game says so at once.
std::unique_ptr<SceneFiles> openContent(const PlayOptions& o) {
  std::string error;
  auto files = std::make_unique<SceneFiles>(o.content, error);
  if (error.empty() && !files->buildList().empty()) return files;
  std::cerr << "riverpaddle play: the game content in " << o.content
            << " cannot be used: " << (error.empty() ? "its build list is empty" : error)
            << "\n  Give another content folder with --content DIR (for example "
               "--content tests/fixtures/content --scene render_basic).\n";
  return nullptr;
}

bool loadFirstScene(Runtime& rt, std::unique_ptr<SceneFiles> files, const PlayOptions& o) {
  std::string first = o.scene.empty() ? files->buildList().front() : o.scene;
  rt.setSceneSource(std::move(files));
  if (rt.loadSceneNow(first)) return true;
  std::cerr << "riverpaddle play: the scene \"" << first << "\" cannot be loaded\n";
  return false;
}

// The services a player meets: sound, the browser, adverts, analytics and the build settings.
// A fixed run for screenshots stays quiet and opens nothing.
bool startServices(Runtime& rt, const PlayOptions& o, bool headlessWindow) {
  bool interactive = o.frames < 0 && !headlessWindow;
  AudioOptions audio;
  audio.output = interactive ? AudioOptions::Output::Device : AudioOptions::Output::Headless;
  audio.contentDir = o.content;
  AudioSystem::install(rt, audio);
  SystemBrowser::of(rt).setHeadless(!interactive);
  Adverts::of(rt).setHeadless(!interactive);
  if (interactive) Analytics::of(rt).setLogFile(Analytics::defaultLogFile());
  std::string error;
  if (!BuildSettings::of(rt).load(o.content + "/settings.json", error)) {
    std::cerr << "riverpaddle play: " << error << "\n";
    return false;
  }
  return true;
}

class PlayLoop {
 public:
  PlayLoop(Runtime& rt, GlWindow& window, const PlayOptions& o)
      : rt_(rt), window_(window), options_(o), feeder_(Input::of(rt)) {
    feeder_.setWindow(window.sdl());
    feeder_.enableGamepads();
  }

  int run() {
    Renderer& renderer = Renderer::of(rt_);
    Uint64 last = SDL_GetPerformanceCounter();
    for (int frame = 0; !quit_; ++frame) {
      pollEvents();
      if (quit_) break;
      Uint64 now = SDL_GetPerformanceCounter();
      float real = float(double(now - last) / double(SDL_GetPerformanceFrequency()));
      last = now;
      float dt = options_.frames > 0 ? 1.0f / 60.0f : real;
      rt_.frame(dt);
      renderer.render(window_.drawableSize(), Vec2(window_.windowSize()), dt);
      if (options_.frames > 0 && frame + 1 >= options_.frames) return finish();
      window_.swap();
    }
    return 0;
  }

 private:
  void pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      feeder_.handle(e);
      // SDL turns SIGINT and SIGTERM into a quit event, so a terminal's Ctrl+C ends the game
      // through the same path as closing the window, and the store still commits.
      if (e.type == SDL_QUIT) quit_ = true;
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        rt_.setFocus(false);
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
        rt_.setFocus(true);
      if (e.type == SDL_KEYDOWN && !e.key.repeat && isFullscreenKey(e.key.keysym))
        window_.setFullscreen(!window_.fullscreen());
    }
  }

  static bool isFullscreenKey(const SDL_Keysym& key) {
    return key.sym == SDLK_F11 || (key.sym == SDLK_RETURN && (key.mod & KMOD_ALT));
  }

  int finish() {
    if (options_.screenshot.empty()) return 0;
    std::string error;
    if (!saveScreenshot(options_.screenshot, window_.drawableSize(), error)) {
      std::cerr << "riverpaddle play: " << error << "\n";
      return 1;
    }
    return 0;
  }

  Runtime& rt_;
  GlWindow& window_;
  const PlayOptions& options_;
  SdlInputFeeder feeder_;
  bool quit_ = false;
};

}  // namespace

int playCommand(const CommandLine& cl) {
  PlayOptions options;
  std::string error;
  if (!parseOptions(cl, options, error)) {
    std::cerr << "riverpaddle play: " << error << " (riverpaddle play --help)\n";
    return 2;
  }
  std::unique_ptr<SceneFiles> content = openContent(options);
  if (!content) return 1;
  std::unique_ptr<GlWindow> window = GlWindow::open(options.window, error);
  if (!window) return explainNoDisplay(error), 1;
  if (window->headless() && options.frames < 0)
    return explainNoDisplay("no display is available (SDL fell back to its offscreen driver)"), 1;
  int status = 1;
  {
    // The runtime, and the renderer inside it, go before the window takes the GL context away.
    Runtime rt(openStore(options));
    Device::of(rt).setProfile(options.device);
    Renderer& renderer = Renderer::of(rt);
    renderer.setContentDir(options.content);
    if (!renderer.init(error)) {
      std::cerr << "riverpaddle play: the renderer cannot start: " << error << "\n";
      return 1;
    }
    Input::of(rt);  // before the scene, so canvases lay out for the window from the first frame
    if (!startServices(rt, options, window->headless())) return 1;
    if (!loadFirstScene(rt, std::move(content), options)) return 1;
    status = PlayLoop(rt, *window, options).run();
    rt.store().commit();
  }
  return status;
}

}  // namespace rp
