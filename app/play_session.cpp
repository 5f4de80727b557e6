#include "app/play_session.h"

#include <iostream>

#include "engine/audio/audio_system.h"
#include "engine/core/runtime.h"
#include "engine/input/sdl_input.h"
#include "engine/platform/adverts.h"
#include "engine/platform/analytics.h"
#include "engine/platform/build_settings.h"
#include "engine/platform/device.h"
#include "engine/platform/system_browser.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/scene_io/scene_files.h"

namespace rp {

namespace {

void explainNoDisplay(const std::string& why) {
  std::cerr << "riverpaddle play: " << why
            << "\n  To play headless, run a scenario: riverpaddle run SCENARIO.json"
            << "\n  To render pictures without a display: SDL_VIDEODRIVER=offscreen riverpaddle "
               "play --scene NAME --frames N --screenshot FILE.png\n";
}

std::unique_ptr<SettingsStore> openStore(const PlayOptions& o) {
  // No store named (a fixed run for pictures): nothing outlives the session.
  if (o.store.empty()) return SettingsStore::inMemory();
  return SettingsStore::open(
      o.store, [](const std::string& m) { std::cerr << "riverpaddle: " << m << "\n"; });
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

bool isFullscreenKey(const SDL_Keysym& key) {
  return key.sym == SDLK_F11 || (key.sym == SDLK_RETURN && (key.mod & KMOD_ALT));
}

}  // namespace

PlaySession::PlaySession(const PlayOptions& options) : options_(options) {}

PlaySession::~PlaySession() {
  if (rt_) rt_->store().commit();
  feeder_.reset();
  rt_.reset();
}

std::unique_ptr<PlaySession> PlaySession::start(const PlayOptions& options, int& status) {
  std::unique_ptr<PlaySession> session(new PlaySession(options));
  status = 1;
  if (!session->begin(status)) return nullptr;
  status = 0;
  return session;
}

bool PlaySession::begin(int& status) {
  std::unique_ptr<SceneFiles> content = openContent(options_);
  if (!content) return false;
  std::string error;
  window_ = GlWindow::open(options_.window, error);
  if (!window_) return explainNoDisplay(error), false;
  if (window_->headless() && options_.frames < 0)
    return explainNoDisplay("no display is available (SDL fell back to its offscreen driver)"),
           false;
  rt_ = std::make_unique<Runtime>(openStore(options_));
  Device::of(*rt_).setProfile(options_.device);
  Renderer& renderer = Renderer::of(*rt_);
  renderer.setContentDir(options_.content);
  if (!renderer.init(error)) {
    std::cerr << "riverpaddle play: the renderer cannot start: " << error << "\n";
    return false;
  }
  // Before the scene, so canvases lay out for the window from the first frame.
  if (!options_.drive) {
    feeder_ = std::make_unique<SdlInputFeeder>(Input::of(*rt_));
    feeder_->setWindow(window_->sdl());
    feeder_->enableGamepads();
  }
  if (!startServices(*rt_, options_, window_->headless())) return false;
  if (options_.prepare && !options_.prepare(*rt_)) return false;
  if (!loadFirstScene(*rt_, std::move(content), options_)) return false;
  lastCounter_ = SDL_GetPerformanceCounter();
  status = 0;
  return true;
}

bool PlaySession::turn() {
  pollEvents();
  if (quit_) return false;
  const Uint64 now = SDL_GetPerformanceCounter();
  const float real = float(double(now - lastCounter_) / double(SDL_GetPerformanceFrequency()));
  lastCounter_ = now;
  const float dt = options_.drive        ? options_.drive(*rt_)
                   : options_.frames > 0 ? 1.0f / 60.0f
                                         : real;
  rt_->frame(dt);
  Renderer::of(*rt_).render(window_->drawableSize(), Vec2(window_->windowSize()), dt);
  if (options_.frames > 0 && ++frame_ >= options_.frames) return false;
  window_->swap();
  return true;
}

void PlaySession::pollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (!feeder_) {  // a recorded run plays: only closing the window counts
      if (e.type == SDL_QUIT) quit_ = true;
      continue;
    }
    feeder_->handle(e);
    // SDL turns SIGINT and SIGTERM into a quit event, so a terminal's Ctrl+C ends the game
    // through the same path as closing the window, and the store still commits.
    if (e.type == SDL_QUIT) quit_ = true;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
      rt_->setFocus(false);
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
      rt_->setFocus(true);
    if (e.type == SDL_KEYDOWN && !e.key.repeat && isFullscreenKey(e.key.keysym))
      window_->setFullscreen(!window_->fullscreen());
  }
}

int PlaySession::finish() {
  if (options_.screenshot.empty() || options_.frames <= 0) return 0;
  std::string error;
  if (!saveScreenshot(options_.screenshot, window_->drawableSize(), error)) {
    std::cerr << "riverpaddle play: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace rp
