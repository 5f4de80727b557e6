// A rendered frame of a level-sized scene at 1280 x 720 on whatever GL the machine has (Mesa's
// software renderer on the build machines): the runtime frame, the draw, and glFinish so the
// time is the frame's real cost rather than the cost of queueing it. Reports the median frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/gl.h"
#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"
#include "engine/scene_io/scene_files.h"

namespace rp {
namespace {

void BM_RenderLevelFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  WindowOptions options;
  options.vsync = false;
  auto window = GlWindow::open(options, error);
  if (!window) return state.SkipWithError(("no GL context: " + error).c_str());
  {
    std::string content = std::string(RP_BENCH_FIXTURES) + "/content";
    Runtime rt(SettingsStore::inMemory());
    rt.log().setEcho(false);
    Input::of(rt).setWindowSize(Vec2(window->windowSize()));
    Renderer& renderer = Renderer::of(rt);
    renderer.setContentDir(content);
    if (!renderer.init(error)) return state.SkipWithError(error.c_str());
    rt.setSceneSource(std::make_unique<SceneFiles>(content, error));
    if (!rt.loadSceneNow("render_level")) return state.SkipWithError("render_level not loaded");
    auto frame = [&] {
      rt.frame(1.0f / 60);
      renderer.render(window->drawableSize(), Vec2(window->windowSize()), 1.0f / 60);
      glFinish();
    };
    for (int i = 0; i < 10; ++i) frame();  // caches filled, particles running
    std::vector<double> ms;
    for (auto _ : state) {
      auto start = std::chrono::steady_clock::now();
      frame();
      std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      state.SetIterationTime(took.count());
      ms.push_back(took.count() * 1000);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
    state.counters["meshes"] = renderer.stats().meshesDrawn;
    state.counters["culled"] = renderer.stats().meshesCulled;
    state.counters["widgets"] = renderer.stats().widgets;
    state.SetLabel(window->description());
  }
}
BENCHMARK(BM_RenderLevelFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace rp
