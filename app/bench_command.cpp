// `riverpaddle bench`: whole levels headless on one pinned core, the benchmark course, rendered
// frames (in child processes, so each has its own GL context and thread count), loading, cold
// start, input latency, the store and peak memory. Prints a table; --json writes the figures.
#include <algorithm>
#include <cctype>
#include <iostream>
#include <set>
#include <sstream>

#include "app/bench_report.h"
#include "app/commands.h"
#include "app/level_names.h"
#include "bench/runs/child_process.h"
#include "engine/core/whole_file.h"
#include "bench/runs/frame_run.h"
#include "bench/runs/measures.h"
#include "bench/runs/render_frames.h"
#include "bench/runs/still_screen.h"

namespace rp {
namespace {
using json = nlohmann::json;

constexpr const char* kBenchmarkLevel = "benchmark";  // the benchmark course, from bench/content

// The cast matters: std::tolower is undefined for a negative char.
std::string toLower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The initial values are what a plain `bench` uses; parseOptions overwrites only what the flags
// name. A cpu of -1 means that no core was asked for.
struct BenchOptions {
  std::vector<std::string> levels{"river_01", "race_01", "open_01"};
  std::set<std::string> parts{"levels", "scene", "render", "still", "misc"};
  int frames = 20000;
  int warmup = 300;
  int renderFrames = 600;
  int cpu = -1;
  std::string json;
  std::string content;
};

// An absent flag is a success that leaves the default in out. On an error out is unchanged as
// well.
bool parseCount(const CommandLine& cl, const char* flag, int low, int& out, std::string& error) {
  if (!cl.flags.count(flag)) return true;
  std::istringstream in(cl.flags.at(flag));
  int value = 0;
  // The eof test refuses leftovers: "600" is read to its end, while "600x" and "6.5" stop early
  // and fail. A number too large for int fails in the extraction itself.
  if (!(in >> value) || !in.eof() || value < low)
    return error = std::string(flag) + " takes a whole number, " + std::to_string(low) + " or more", false;
  out = value;
  return true;
}

// Stops at the first problem, with its message in error. The comma in each return sets the message
// and then yields false.
bool parseOptions(const CommandLine& cl, BenchOptions& o, std::string& error) {
  if (!cl.positional.empty()) return error = "bench takes no file arguments (levels go with --level)", false;
  // Levels named with --level replace the default three instead of adding to them.
  if (cl.repeated.count("--level")) o.levels = cl.repeated.at("--level");
  if (cl.flags.count("--only")) {
    o.parts.clear();
    std::istringstream list(cl.flags.at("--only"));
    // "levels,misc" gives two parts. An empty item between two commas is refused as an unknown
    // part, but one trailing comma does no harm, because getline finds nothing after it.
    for (std::string part; std::getline(list, part, ',');) {
      if (part != "levels" && part != "scene" && part != "render" && part != "still" &&
          part != "misc")
        return error = "--only takes levels, scene, render, still and misc, not \"" + part + "\"",
               false;
      o.parts.insert(part);
    }
  }
  o.json = cl.flags.count("--json") ? cl.flags.at("--json") : "";
  o.content = cl.flags.count("--content") ? cl.flags.at("--content") : defaultContentDir();
  if (cl.flags.count("--json") && o.json.empty()) return error = "--json takes a file", false;
  // The benchmark course is passed separately because it lives in the overlay directory and not in
  // o.content.
  if (!checkLevelNames(o.content, o.levels, error, {kBenchmarkLevel})) return false;
  // The chain stops at the first bad flag, so error describes that one. The lower limit of 0 for
  // --cpu means -1 can only come from leaving the flag out.
  return parseCount(cl, "--frames", 1, o.frames, error) &&
         parseCount(cl, "--warmup", 0, o.warmup, error) &&
         parseCount(cl, "--render-frames", 1, o.renderFrames, error) &&
         parseCount(cl, "--cpu", 0, o.cpu, error);
}

bench::LevelSetup setupFor(const BenchOptions& o, const std::string& level) {
  bench::LevelSetup setup;
  setup.contentDir = o.content;
  setup.scene = level;
  if (level == kBenchmarkLevel) setup.overlayDir = RP_BENCH_CONTENT_DIR;
  return setup;
}

// The keys are a contract with frameRows in the report table, which reads most of them by name;
// rename them in both places. Here frames is the count asked for.
json frameRunJson(const bench::FrameRun& run, int frames) {
  return {{"frames", frames},           {"median_us", run.us.median},
          {"p95_us", run.us.p95},       {"mean_us", run.us.mean},
          {"bullet_us", run.bulletUsPerFrame}, {"ratio_to_bullet", run.ratio},
          {"physics_step_us", run.worldUsPerFrame}, {"physics_step_ratio_to_bullet", run.stepRatio},
          {"restarts", run.restarts},   {"travelled_m", run.travelled}};
}

// Levels that load, each with a note for those that do not.
std::vector<std::string> availableLevels(const BenchOptions& o, json& report) {
  std::vector<std::string> found;
  for (const std::string& level : o.levels) {
    std::string error;
    // The level is opened only to see whether it loads and is dropped again at once; the
    // measurements open it afresh.
    if (bench::HeadlessLevel::open(setupFor(o, level), error)) {
      found.push_back(level);
    } else {
      report["skipped"].push_back({{"level", level}, {"why", error}});
      std::cerr << "riverpaddle bench: skipping " << level << ": " << error << "\n";
    }
  }
  return found;
}

// Takes the list from availableLevels, not o.levels. One pin is held across the whole loop, so all
// levels are measured under the same pinning.
void measureLevels(const BenchOptions& o, const std::vector<std::string>& levels, json& report) {
  bench::CorePin pin(o.cpu);
  report["pinned_cpu"] = pin.cpu();
  for (const std::string& level : levels) {
    std::string error;
    // The result is used below without a test, which relies on the level having opened once
    // already in availableLevels.
    auto run = bench::HeadlessLevel::open(setupFor(o, level), error);
    bench::FrameRun r = bench::runFrames(*run, {o.warmup, o.frames, 0});
    json entry = frameRunJson(r, o.frames);
    entry["level"] = level;
    report["levels"].push_back(entry);
  }
}

// The course is not part of the availableLevels list unless asked for, so this checks the load
// itself. A failure becomes a skipped entry and the other parts still run.
void measureScene(const BenchOptions& o, json& report) {
  bench::CorePin pin(o.cpu);
  std::string error;
  // The name has to equal kBenchmarkLevel, or setupFor would leave out the overlay directory that
  // holds the course.
  auto run = bench::HeadlessLevel::open(setupFor(o, "benchmark"), error);
  if (!run) {
    report["skipped"].push_back({{"level", "benchmark"}, {"why", error}});
    std::cerr << "riverpaddle bench: the benchmark course did not load: " << error << "\n";
    return;
  }
  bench::FrameRun r = bench::runFrames(*run, {o.warmup, o.frames, 390});
  report["benchmark_scene"] = frameRunJson(r, o.frames);
  report["benchmark_scene"]["warmup"] = o.warmup;
  // The same figure as mean_us under a second name; the table's "mean per frame" row reads this
  // one.
  report["benchmark_scene"]["us_per_frame"] = r.us.mean;
  report["benchmark_scene"]["pinned_cpu"] = pin.cpu();
}

// The environment of a child run: rendering with no display, sound with no device.
std::vector<std::string> childEnv() {
  return {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
}

// Auto settles within a few seconds; its warm-up lets it. A shorter --warmup shortens it too,
// for a quick check that every part runs.
constexpr int kRenderWarmupFrames = 240;

// Starts this same program again with --render-child, which ends up in renderChild, and reads the
// JSON object that it prints. A failed run gives an object with "error", so the caller can store
// either result.
json renderChildRun(const BenchOptions& o, const std::string& level, bool twoCores,
                    const char* quality) {
  std::vector<std::string> env = childEnv();
  std::vector<int> cpus;
  // LP_NUM_THREADS sets the thread count of Mesa's llvmpipe software renderer. It goes together
  // with the list of two CPUs, so that threads and cores agree.
  if (twoCores) {
    env.push_back("LP_NUM_THREADS=2");
    cpus = {0, 1};
  }
  // The smaller warm-up wins: the default 300 is cut to 240, while --warmup 50 stays 50.
  bench::ChildRun child = bench::runSelf(
      {"bench", "--render-child", level, "--render-frames", std::to_string(o.renderFrames),
       "--warmup", std::to_string(std::min(kRenderWarmupFrames, o.warmup)), "--content", o.content, "--quality",
       quality},
      env, cpus);
  json result = json::parse(child.out, nullptr, false);
  if (child.status != 0 || result.is_discarded()) return {{"error", "the render run failed"}};
  return result;
}

// Each level gets three child runs, one after the other. The size recorded here is only a label in
// the report and is not passed to the child.
void measureRender(const BenchOptions& o, const std::vector<std::string>& levels, json& report) {
  for (const std::string& level : levels) {
    json entry{{"level", level}, {"width", 1280}, {"height", 720}};
    entry["all_cores"] = renderChildRun(o, level, false, "auto");
    entry["two_cores"] = renderChildRun(o, level, true, "auto");
    entry["two_cores_high"] = renderChildRun(o, level, true, "high");
    report["render"].push_back(entry);
  }
}

// A paused race and the menu left alone, each in a child of its own (its own GL context).
void measureStill(const BenchOptions& o, const std::vector<std::string>& levels, json& report) {
  // The first of each pair is the child's argument, the second the label in the table.
  // "menu-at-rest" is not a scene: stillChild turns it back into "menu" with a resting camera.
  std::vector<std::pair<std::string, std::string>> runs{{"menu", "menu, its camera orbiting"},
                                                         {"menu-at-rest", "menu, camera at rest"}};
  // Only the first level that loaded is tried paused; with none, the two menu runs remain.
  if (!levels.empty()) runs.push_back({levels.front(), "paused " + levels.front()});
  for (const auto& [scene, label] : runs) {
    bench::ChildRun child = bench::runSelf(
        {"bench", "--still-child", scene, "--content", o.content}, childEnv(), {});
    json result = json::parse(child.out, nullptr, false);
    // Replacing the result with an object also lets the next line add its label, which would throw
    // on a discarded value.
    if (child.status != 0 || result.is_discarded()) result = {{"error", "the run failed"}};
    result["screen"] = label;
    report["still"].push_back(result);
  }
}

// Runs inside the child. Standard output carries nothing here but the JSON object, because the
// parent parses all of it; errors go to standard error and show as a nonzero status.
int stillChild(const BenchOptions& o, const std::string& scene) {
  constexpr double kSeconds = 5;
  bench::StillRun run;
  std::string error;
  const bool atRest = scene == "menu-at-rest";
  const bench::Stillness how = atRest             ? bench::Stillness::CameraAtRest
                               : scene == "menu" ? bench::Stillness::AsItIs
                                                 : bench::Stillness::Paused;
  if (!bench::stillScreen(setupFor(o, atRest ? "menu" : scene), how, kSeconds, run, error)) {
    std::cerr << "riverpaddle bench: " << error << "\n";
    return 1;
  }
  std::cout << json{{"core_share", run.coreShare}, {"frames", run.frames}, {"drawn", run.drawn}}.dump()
            << "\n";
  return 0;
}

// A measurement that fails leaves its key out of the report, and the table prints rows only for
// keys it finds.
void measureMisc(const BenchOptions& o, const std::vector<std::string>& levels, json& report) {
  for (const std::string& level : levels) {
    std::string error;
    bench::LoadTimes load;
    if (bench::measureLoad(setupFor(o, level), load, error))
      report["load"].push_back({{"level", level}, {"first_ms", load.firstMs},
                                {"again_median_ms", load.againMs.median}});
  }
  bench::ChildRun cold = bench::runSelf(
      {"play", "--scene", "menu", "--frames", "1", "--content", o.content}, childEnv(), {});
  // Seconds become milliseconds: a child that took 0.42 s is reported as 420.
  if (cold.status == 0) report["cold_start_ms"] = 1000 * cold.seconds;
  if (!levels.empty()) {
    std::string error;
    bench::InputLatency latency;
    if (bench::measureInputLatency(setupFor(o, levels.front()), latency, error))
      report["input_latency_frames"] = {{"level", levels.front()},
                                        {"key", latency.keyFrames},
                                        {"button", latency.buttonFrames}};
  }
  bench::StoreCosts store = bench::measureStore();
  report["store"] = {{"read_ns", store.readNs}, {"commit_us", store.commitUs},
                     {"idle_commit_ns", store.idleCommitNs}};
}

// The child side of a render run: one level, figures as one JSON object on stdout.
int renderChild(const BenchOptions& o, const std::string& level, const std::string& quality) {
  bench::RenderRun run;
  std::string error;
  RenderQuality q = RenderQuality::Auto;
  // Compares in lower case with the engine's own quality names. A word that matches none of the
  // three, such as "auto", leaves Auto in place.
  for (RenderQuality each : {RenderQuality::High, RenderQuality::Medium, RenderQuality::Low})
    if (quality == toLower(renderQualityName(each))) q = each;
  if (!bench::renderFrames(setupFor(o, level), q, o.warmup, o.renderFrames, run, error)) {
    std::cerr << "riverpaddle bench: " << error << "\n";
    return 1;
  }
  std::cout << json{{"median_ms", run.ms.median}, {"p95_ms", run.ms.p95},
                    {"mean_ms", run.ms.mean}, {"frames", run.ms.count},
                    {"renderer", run.renderer}, {"quality", quality},
                    {"last_scale", run.lastScale},
                    {"hud_redrawn_median", run.hudRedrawn.median},
                    {"hud_redrawn_mean", run.hudRedrawn.mean}}.dump()
            << "\n";
  return 0;
}

}  // namespace

// Returns 2 for bad options, 1 when a child run or the JSON file fails, and 0 otherwise. A level
// that does not load is only noted, so it does not change the status.
int benchCommand(const CommandLine& cl) {
  BenchOptions o;
  std::string error;
  if (!parseOptions(cl, o, error)) {
    std::cerr << "riverpaddle bench: " << error << " (riverpaddle bench --help)\n";
    return 2;
  }
  // The child modes have to return before the measuring starts, or each child would launch
  // children of its own.
  if (cl.flags.count("--still-child")) return stillChild(o, cl.flags.at("--still-child"));
  if (cl.flags.count("--render-child"))
    return renderChild(o, cl.flags.at("--render-child"),
                       cl.flags.count("--quality") ? cl.flags.at("--quality") : "auto");
  // "skipped" starts as an empty array, not as a missing key, because printBenchTable reads it
  // without checking.
  json report = {{"machine", machineDescription()}, {"skipped", json::array()}};
  // Runs whatever --only says, since several parts share the list.
  std::vector<std::string> levels = availableLevels(o, report);
  if (o.parts.count("levels")) measureLevels(o, levels, report);
  if (o.parts.count("scene")) measureScene(o, report);
  if (o.parts.count("render")) measureRender(o, levels, report);
  if (o.parts.count("still")) measureStill(o, levels, report);
  if (o.parts.count("misc")) measureMisc(o, levels, report);
  // Read after the parts have run, so the peak includes what they used in this process.
  report["peak_rss_kb"] = bench::peakRssKb();
  printBenchTable(std::cout, report);
  // The table is already printed, so a file that cannot be written does not lose the figures.
  if (!o.json.empty()) {
    if (!writeWholeFile(o.json, report.dump(1) + "\n", error)) {
      std::cerr << "riverpaddle bench: " << error << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace rp
