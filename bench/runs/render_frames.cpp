/*
 * Plays a level under the stroke pattern in an offscreen GL window and times each frame from the
 * runtime step to the end of glFinish. The window comes first because the renderer needs its
 * context, and the renderer is initialised before the loop. Warm-up frames take the same path but
 * leave no samples.
 */
#include "bench/runs/render_frames.h"

#include <chrono>
#include <cstdlib>

#include "bench/runs/stroke_pattern.h"
#include "engine/input/input.h"
#include "engine/render/gl.h"
#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"

namespace rp::bench {

bool renderFrames(const LevelSetup& setup, RenderQuality quality, int warmup, int frames,
                  RenderRun& out, std::string& error) {
  // The final 0 keeps a video driver that the environment already names.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  WindowOptions options;
  options.vsync = false;
  auto window = GlWindow::open(options, error);
  if (!window) return error = "no GL context: " + error, false;
  out.renderer = window->description();
  std::vector<double> ms, hudRedrawn;
  {
    // The level, and the renderer inside it, go before the window takes the context away.
    auto level = HeadlessLevel::open(setup, error);
    if (!level) return false;
    Runtime& rt = level->rt();
    rt.store().setInt(kRenderQualityKey, int(quality));
    Input::of(rt).setWindowSize(Vec2(window->windowSize()));
    Renderer& renderer = Renderer::of(rt);
    renderer.setContentDir(setup.contentDir);
    if (!renderer.init(error)) return false;
    StrokePattern strokes(setup.dt);
    for (int i = 0; i < warmup + frames; ++i) {
      strokes.drive(Input::of(rt), uint64_t(i));
      const auto start = std::chrono::steady_clock::now();
      rt.frame(setup.dt);
      renderer.render(window->drawableSize(), Vec2(window->windowSize()), setup.dt);
      glFinish();
      const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
      // Milliseconds to seconds. With neither vsync nor pacing, the work and the whole frame take
      // equally long, so both arguments are the same.
      renderer.frameTimed(took.count() / 1000, took.count() / 1000);
      if (i >= warmup) {
        ms.push_back(took.count());
        hudRedrawn.push_back(renderer.hudRedrawnShare());
      }
      // Done after the clock is read, so a reload adds nothing to this frame's sample.
      if (level->stopped()) level->restart();
    }
    out.lastScale = renderer.sceneScale();
  }
  out.ms = summarize(std::move(ms));
  out.hudRedrawn = summarize(std::move(hudRedrawn));
  return true;
}

}  // namespace rp::bench
