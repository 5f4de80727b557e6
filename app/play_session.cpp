#include "app/play_session.h"

#include <iostream>

#include "engine/audio/audio_system.h"
#include "engine/core/runtime.h"
#include "engine/input/sdl_input.h"
#include "engine/platform/adverts.h"
#include "engine/platform/analytics.h"
#include "engine/platform/build_settings.h"
#include "engine/platform/device.h"
#include "engine/platform/progress_files.h"
#include "engine/platform/system_browser.h"
#include "engine/render/gl.h"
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

double secondsSince(FramePacer::Clock::time_point start) {
  return std::chrono::duration<double>(FramePacer::Clock::now() - start).count();
}

// A swap that claims to wait for the display but comes back this much faster than its rate is
// not waiting: the driver or the desktop ignores the swap interval.
constexpr double kIgnoredSyncShare = 0.6;
constexpr int kSwapWatchFrames = 60;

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
  rt_->log().setEcho(options_.echoLog);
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
  const double hz = displayRefreshHz(window_->sdl());
  renderer.setDisplayRate(hz);
  if (options_.timedByInterval) renderer.setAutoMeasure(AutoRenderScale::Measure::Interval);
  // The window keeps showing its last picture, so a frame with nothing new need not be drawn;
  // a fixed run for pictures draws every frame unless it plays paced, as the game does.
  renderer.setSkipUnchanged(options_.paced || options_.timedByInterval);
  const bool swapSyncs = options_.window.vsync && SDL_GL_GetSwapInterval() != 0;
  if (options_.paced && !swapSyncs) pacer_ = std::make_unique<FramePacer>(hz);
  lastCounter_ = SDL_GetPerformanceCounter();
  status = 0;
  return true;
}

bool PlaySession::turn() {
  if (pacer_) pacer_->wait();
  const FramePacer::Clock::time_point started = FramePacer::Clock::now();
  pollEvents();
  if (quit_) return false;
  const Uint64 now = SDL_GetPerformanceCounter();
  const float real = float(double(now - lastCounter_) / double(SDL_GetPerformanceFrequency()));
  lastCounter_ = now;
  const float dt = options_.drive        ? options_.drive(*rt_)
                   : options_.frames > 0 ? 1.0f / 60.0f
                                         : real;
  rt_->frame(dt);
  Renderer& renderer = Renderer::of(*rt_);
  const bool last = options_.frames > 0 && frame_ + 1 >= options_.frames;
  if (last) renderer.invalidate();  // its picture is read back
  const bool drew = renderer.render(window_->drawableSize(), Vec2(window_->windowSize()), dt);
  if (options_.frames > 0 && ++frame_ >= options_.frames) return false;
  if (drew) present(started, real);
  if (options_.paced && !pacer_ && !options_.timedByInterval) watchSwapRate(real);
  return true;
}

void PlaySession::present(FramePacer::Clock::time_point started, double interval) {
  Renderer& renderer = Renderer::of(*rt_);
  // A fixed run's pictures must not depend on how busy the machine is: Auto keeps its scale.
  const bool steersAuto = options_.frames < 0 || options_.paced;
  if (options_.timedByInterval) {
    if (steersAuto) renderer.frameTimed(interval, interval);
  } else {
    // Finished before the swap: a driver with no screen behind it (SDL's offscreen) queues
    // unfinished frames without bound otherwise, and the time until here is the frame's own
    // work, apart from any wait for the display that the swap adds.
    glFinish();
    if (steersAuto) renderer.frameTimed(secondsSince(started), interval);
  }
  window_->swap();
}

void PlaySession::watchSwapRate(double interval) {
  swapWatchSeconds_ += interval;
  if (++swapWatchFrames_ < kSwapWatchFrames) return;
  const double hz = displayRefreshHz(window_->sdl());
  FramePacer display(hz);
  if (swapWatchSeconds_ / swapWatchFrames_ < kIgnoredSyncShare * display.periodSeconds())
    pacer_ = std::make_unique<FramePacer>(hz);
  swapWatchSeconds_ = 0;
  swapWatchFrames_ = 0;
}

void PlaySession::pollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_DROPFILE) {
      // A file dropped onto the window waits for the Settings page that imports progress.
      if (feeder_ && e.drop.file) ProgressFiles::of(*rt_).dropped(e.drop.file);
      SDL_free(e.drop.file);
      continue;
    }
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
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED)
      Renderer::of(*rt_).invalidate();
    if (e.type == SDL_KEYDOWN && !e.key.repeat && isFullscreenKey(e.key.keysym))
      window_->setFullscreen(!window_->fullscreen());
  }
}

int PlaySession::finish() {
  // The last commit waits for another copy of the game and retries; what it still cannot save
  // is lost, which the store reports and the exit status admits.
  int status = rt_->store().commitAtExit() ? 0 : 1;
  if (options_.screenshot.empty() || options_.frames <= 0) return status;
  std::string error;
  if (!saveScreenshot(options_.screenshot, window_->drawableSize(), error)) {
    std::cerr << "riverpaddle play: " << error << "\n";
    return 1;
  }
  return status;
}

}  // namespace rp
