/*
 * Measures how much of a core the process uses while the screen stands still. The scene runs for
 * 240 frames without pacing, is then paused or has its camera stopped if asked, and after that CPU
 * time and wall time are compared over paced frames. Each `turn` steps the runtime, and finishes
 * and swaps only when the renderer drew something.
 */
#include "bench/runs/still_screen.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/input/input.h"
#include "engine/render/frame_pacer.h"
#include "engine/render/gl.h"
#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"

namespace rp::bench {

namespace {

// Frames before the pause, so the level has started and its countdown is under way.
constexpr int kFramesBeforePause = 240;

// User and kernel time together, in seconds since the process began, so only the difference of two
// readings is of use.
double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

bool stillScreen(const LevelSetup& setup, Stillness how, double seconds, StillRun& out,
                 std::string& error) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  WindowOptions options;
  options.vsync = false;
  auto window = GlWindow::open(options, error);
  if (!window) return error = "no GL context: " + error, false;
  // Declared after the window, so it is destroyed first, while the renderer's GL context still
  // exists.
  auto level = HeadlessLevel::open(setup, error);
  if (!level) return false;
  Runtime& rt = level->rt();
  Input::of(rt).setWindowSize(Vec2(window->windowSize()));
  Renderer& renderer = Renderer::of(rt);
  renderer.setContentDir(setup.contentDir);
  if (!renderer.init(error)) return false;
  renderer.setSkipUnchanged(true);
  FramePacer pacer(60);
  auto turn = [&] {
    const auto started = std::chrono::steady_clock::now();
    rt.frame(float(pacer.periodSeconds()));
    // When nothing was drawn, the finish, the timing report and the swap are skipped, and the
    // false keeps the frame out of `drawn`.
    if (!renderer.render(window->drawableSize(), Vec2(window->windowSize()), setup.dt)) return false;
    glFinish();
    const std::chrono::duration<double> work = std::chrono::steady_clock::now() - started;
    // A paced frame lasts at least one period: 4 ms of work is reported with a frame time of about
    // 16.7 ms.
    renderer.frameTimed(work.count(), std::max(work.count(), pacer.periodSeconds()));
    window->swap();
    return true;
  };
  for (int i = 0; i < kFramesBeforePause; ++i) turn();
  if (Component* manager = rt.findComponent("GameManager"); manager && how == Stillness::Paused)
    manager->call("Pause");
  if (Component* camera = rt.findComponent("RotateCamera"); camera && how == Stillness::CameraAtRest)
    camera->setEnabled(false);
  const double cpuStart = cpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  std::chrono::duration<double> wall{0};
  // Sleep in pacer.wait counts as wall time but hardly as CPU time: 0.5 s of CPU over 10 s gives a
  // share of 0.05.
  for (; wall.count() < seconds; wall = std::chrono::steady_clock::now() - start) {
    pacer.wait();
    ++out.frames;
    out.drawn += turn() ? 1 : 0;
  }
  out.coreShare = (cpuSeconds() - cpuStart) / wall.count();
  return true;
}

}  // namespace rp::bench
