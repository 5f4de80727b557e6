/*
 * Describes the machine as JSON and prints a finished bench report as aligned lines of text. The
 * report is the only link to the measuring code: its keys decide which rows appear, so a part that
 * was not run simply has no rows. Only "machine" and "skipped" have to be there. Figures pass
 * through one formatter and one row writer, which keep decimals and columns alike.
 */
#include "app/bench_report.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace rp {
namespace {
using json = nlohmann::json;

// Takes the first "model name" line, as the cores each repeat it. In "model name : X" the +2 steps
// over the colon and the space, leaving "X". Without the file or such a line the answer is
// "unknown".
std::string cpuModel() {
  std::ifstream in("/proc/cpuinfo");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
  }
  return "unknown";
}

// Turns 3.14159 with 2 decimals into "3.14". Null or any other value that is not a number prints
// as "-".
std::string fixed(const json& value, int decimals) {
  if (!value.is_number()) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value.get<double>());
  return text;
}

// Pads the label to 78 characters so that the figures line up; a longer label is not cut, and its
// figure follows directly.
void row(std::ostream& out, const std::string& what, const std::string& figure) {
  out << "  " << what;
  for (size_t n = what.size(); n < 78; ++n) out << ' ';
  out << figure << "\n";
}

// Reads its keys with [] on a const object, which must not be done for a missing key, so r has to
// come from frameRunJson.
void frameRows(std::ostream& out, const std::string& name, const json& r) {
  row(out, name + " headless frame, median / p95",
      fixed(r["median_us"], 1) + " / " + fixed(r["p95_us"], 1) + " us");
  row(out, name + " frame over bare Bullet step (mean " + fixed(r["mean_us"], 1) + " / " +
               fixed(r["bullet_us"], 1) + " us)",
      fixed(r["ratio_to_bullet"], 2) + " x");
  row(out, name + " our physics step over bare Bullet step (" + fixed(r["physics_step_us"], 1) +
               " us a frame)",
      fixed(r["physics_step_ratio_to_bullet"], 2) + " x");
}
}  // namespace

json machineDescription() {
  // Zeroed first, so the names are empty strings if uname fails.
  utsname u{};
  uname(&u);
#ifdef NDEBUG
  // NDEBUG, which turns assert off, stands for an optimised build; without it the table prints a
  // warning.
  const bool optimised = true;
#else
  const bool optimised = false;
#endif
  return {{"cpu", cpuModel()},
          {"cores", sysconf(_SC_NPROCESSORS_ONLN)},
          {"system", std::string(u.sysname) + " " + u.release + " " + u.machine},
          {"optimised_build", optimised}};
}

void printBenchTable(std::ostream& out, const json& report) {
  const json& m = report["machine"];
  out << "riverpaddle bench on " << m.value("cpu", "?") << ", " << m.value("cores", 0)
      << " cores, " << m.value("system", "?") << "\n";
  if (!m.value("optimised_build", false))
    out << "  (a debug build: build the release preset for figures worth quoting)\n";
  for (const json& skip : report["skipped"])
    out << "  (skipped " << skip.value("level", "?") << ": " << skip.value("why", "?") << ")\n";
  if (report.contains("levels"))
    for (const json& r : report["levels"]) frameRows(out, r.value("level", "?"), r);
  if (report.contains("benchmark_scene")) {
    const json& s = report["benchmark_scene"];
    frameRows(out, "benchmark course", s);
    row(out, "benchmark course, mean per frame", fixed(s["us_per_frame"], 1) + " us");
  }
  if (report.contains("render")) {
    for (const json& r : report["render"]) {
      const std::string level = r.value("level", "?");
      // The keys have to match those measureRender stores for its three runs.
      const std::pair<const char*, const char*> runs[] = {
          {"all_cores", "all cores, Auto"}, {"two_cores", "2 cores, Auto"},
          {"two_cores_high", "2 cores, High"}};
      for (const auto& [key, label] : runs) {
        // A failed run stays in the JSON report with its error but gets no row here.
        if (!r.contains(key) || r[key].contains("error")) continue;
        const json& c = r[key];
        row(out, level + " rendered 1280x720, " + label + ", median / p95 (scale)",
            fixed(c["median_ms"], 2) + " / " + fixed(c["p95_ms"], 2) + " ms (" +
                fixed(c.value("last_scale", 1.0), 2) + ")");
      }
    }
  }
  if (report.contains("still"))
    for (const json& r : report["still"])
      if (!r.contains("error"))
        row(out, r.value("screen", "?") + " at 60 Hz without vsync, share of a core (drawn)",
            fixed(r["core_share"], 3) + " (" + std::to_string(r.value("drawn", 0)) + " of " +
                std::to_string(r.value("frames", 0)) + " frames)");
  if (report.contains("load"))
    for (const json& l : report["load"])
      row(out, l.value("level", "?") + " load, first / again",
          fixed(l["first_ms"], 2) + " / " + fixed(l["again_median_ms"], 2) + " ms");
  if (report.contains("cold_start_ms"))
    row(out, "cold start to the menu's first frame", fixed(report["cold_start_ms"], 0) + " ms");
  if (report.contains("input_latency_frames")) {
    const json& i = report["input_latency_frames"];
    // A latency missing from the report prints as -1.
    row(out, "frames from a press to boat.v, key / HUD button",
        std::to_string(i.value("key", -1)) + " / " + std::to_string(i.value("button", -1)));
  }
  if (report.contains("store")) {
    const json& s = report["store"];
    row(out, "store integer read", fixed(s["read_ns"], 1) + " ns");
    row(out, "end-of-frame commit, three keys changed", fixed(s["commit_us"], 1) + " us");
    row(out, "end-of-frame commit, nothing changed", fixed(s["idle_commit_ns"], 1) + " ns");
  }
  // The 0L makes value() return a long. The division drops the remainder: 205000 kB prints as 200
  // MB.
  row(out, "peak memory (getrusage)", std::to_string(report.value("peak_rss_kb", 0L) / 1024) + " MB");
}

}  // namespace rp
