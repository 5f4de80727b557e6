// The runtime's own costs: routine resumes, delayed calls, store reads and commits, scene loads.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/scene_io/scene_files.h"

namespace rp {
namespace {

class BenchTicker : public Component {
  RP_COMPONENT(BenchTicker)
 public:
  int ticks = 0;
  void Tick() { ++ticks; }
  Routine EveryFrame() {
    for (;;) {
      ++ticks;
      co_await wait(0);
    }
  }
};
RP_REGISTER(BenchTicker)
void BenchTicker::reflect(Reflect<BenchTicker>& r) {
  r.field("ticks", &BenchTicker::ticks).op("Tick", &BenchTicker::Tick).routine("EveryFrame", &BenchTicker::EveryFrame);
}

// One frame's resume of 1,000 live routines that each wait a frame.
void BM_RoutineResume1000(benchmark::State& state) {
  Runtime rt;
  rt.log().setEcho(false);
  auto& t = rt.createObject("T").addComponent<BenchTicker>();
  rt.frame(0.02f);
  for (int i = 0; i < 1000; ++i) t.startRoutine("EveryFrame");
  for (auto _ : state) rt.frame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RoutineResume1000);

// One frame's dispatch of 1,000 delayed calls, each repeating every frame.
void BM_DelayedCallDispatch1000(benchmark::State& state) {
  Runtime rt;
  rt.log().setEcho(false);
  auto& t = rt.createObject("T").addComponent<BenchTicker>();
  rt.frame(0.02f);
  for (int i = 0; i < 1000; ++i) t.invokeRepeating("Tick", 0, 0);
  for (auto _ : state) rt.frame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_DelayedCallDispatch1000);

// An empty frame of the runtime with nothing in it: the floor under every level.
void BM_EmptyFrame(benchmark::State& state) {
  Runtime rt;
  for (auto _ : state) rt.frame(1.0f / 60);
}
BENCHMARK(BM_EmptyFrame);

std::string tempStorePath() {
  return (std::filesystem::temp_directory_path() / ("rp_bench_" + std::to_string(::getpid()) + ".db")).string();
}

void BM_StoreReadInt(benchmark::State& state) {
  auto store = SettingsStore::inMemory();
  for (const char* k : {"TotalScore", "gearslider", "RewardWacthed", "tutorialend", "controls"})
    store->setInt(k, 3);
  int64_t sum = 0;
  for (auto _ : state) {
    sum += store->getInt("RewardWacthed", 0);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_StoreReadInt);

// A frame that changed three keys, committed to a real file in one transaction.
void BM_StoreFrameCommit(benchmark::State& state) {
  std::string path = tempStorePath();
  {
    auto store = SettingsStore::open(path);
    int32_t n = 0;
    for (auto _ : state) {
      store->setInt("TotalScore", ++n);
      store->setInt("gearslider", n % 5);
      store->setInt("RewardAdCallDB", n & 1);
      store->commit();
    }
  }
  std::filesystem::remove(path);
  std::filesystem::remove(path + "-wal");
  std::filesystem::remove(path + "-shm");
}
BENCHMARK(BM_StoreFrameCommit);

// A commit of a frame that changed nothing: must not touch the disk.
void BM_StoreIdleCommit(benchmark::State& state) {
  std::string path = tempStorePath();
  {
    auto store = SettingsStore::open(path);
    store->setInt("TotalScore", 1);
    store->commit();
    for (auto _ : state) {
      store->setInt("TotalScore", 1);
      store->commit();
    }
  }
  std::filesystem::remove(path);
  std::filesystem::remove(path + "-wal");
  std::filesystem::remove(path + "-shm");
}
BENCHMARK(BM_StoreIdleCommit);

// Building and placing a small test scene from its file (parsed once, as the game does).
void BM_LoadTestScene(benchmark::State& state) {
  Runtime rt;
  rt.log().setEcho(false);
  std::string error;
  rt.setSceneSource(std::make_unique<SceneFiles>(RP_BENCH_FIXTURES "/content", error));
  for (auto _ : state) {
    if (!rt.loadSceneNow("fixture_bench")) state.SkipWithError("fixture_bench did not load");
  }
}
BENCHMARK(BM_LoadTestScene);

}  // namespace
}  // namespace rp

BENCHMARK_MAIN();
