/*
 * Turns argv into a CommandLine by checking it against one table of commands and flags, and prints
 * help from the same table. The command is found first, since it settles which flags are allowed
 * and whether they take a value; the remaining words are then walked once from left to right.
 * Values stay text, with parseInt there for callers that need a number. A flag added to the table
 * is accepted and listed in help at once, but has an effect only where a command reads it from the
 * result.
 */
#include "app/cli.h"

#include <charconv>
#include <string_view>

namespace rp {

// An entry's takesValue must match how its command reads the flag: true makes the parser demand a
// value, false makes it store "1". The usage string is printed as written and not compared with
// the flag list, so the two need editing together.
const std::vector<CommandSpec>& commands() {
  // Built on the first call and kept until the program ends, which lets findCommand and the parser
  // hold pointers into it.
  static const std::vector<CommandSpec> all = {
      {"play",
       "riverpaddle play [--scene NAME] [--store PATH] [--frames N --screenshot FILE.png]",
       "Play the game in a window.",
       {{"--scene", true, "start in this scene instead of the boot scene"},
        {"--store", true, "save file to use (default: $XDG_DATA_HOME/riverpaddle/settings.db)"},
        {"--content", true, "content folder (default: the game's own)"},
        {"--width", true, "window width in pixels (default 1280)"},
        {"--height", true, "window height in pixels (default 720)"},
        {"--fullscreen", false, "start full screen (F11 or Alt+Enter toggles it)"},
        {"--log", false, "print the game's diagnostic lines to stderr"},
        {"--no-vsync", false, "do not wait for the display (frames are paced by sleeping)"},
        {"--paced", false, "with --frames: pace the frames to the display's rate as play does"},
        {"--frames", true, "stop after N frames of 1/60 s each (a throwaway store unless --store)"},
        {"--screenshot", true, "write the last frame as a PNG (with --frames; default 1 frame)"},
        {"--replay", true, "show a recorded run (riverpaddle replay FILE.run plays it headless)"},
        {"--platform", true, "device platform: android, iphone or other"},
        {"--memory", true, "device memory in MB (default: this machine's)"},
        {"--network", true, "device network: none, carrier or lan"}}},
      {"run",
       "riverpaddle run SCENARIO.json [--store PATH] [--log] [--screenshot FILE.png] "
       "[--ghosts DIR]",
       "Run a scenario headless and print one JSON line per probe.",
       {{"--store", true, "use this save file instead of a fresh one in memory"},
        {"--ghosts", true, "race the ghosts of the best runs kept in this folder (LEVEL.run)"},
        {"--content", true, "content folder (default: the game's own)"},
        {"--log", false, "print the game's log lines to stderr"},
        {"--screenshot", true, "draw the run in a window and save its last frame as a PNG"},
        {"--width", true, "picture width in pixels with --screenshot (default 1280)"},
        {"--height", true, "picture height in pixels with --screenshot (default 720)"}}},
      {"bot",
       "riverpaddle bot LEVEL... [--all] [--scheme manual|auto|both] [--skill expert|novice] "
       "[--seeds N] [--jobs N] [--expect-wins F] [--json FILE] [--seed N] [--within S] [--trace] "
       "[--tutorial] [--record DIR]",
       "Let the autopilot play levels headless through the player's buttons; exit 1 unless it "
       "wins them all.",
       {{"--all", false, "every level scene of the build list (build index 2 on)"},
        {"--scheme", true, "manual, auto or both (default both)"},
        {"--json", true, "also write the results as JSON to FILE (- for stdout; the table then "
                         "goes to stderr)"},
        {"--skill", true, "who plays: expert (default) or novice, a beginner with a person's "
                          "reaction time and errors, drawn from the seed"},
        {"--seeds", true, "play every level and scheme with N seeds from --seed on and report "
                          "win rates, median times of the wins, hits and why runs were lost"},
        {"--jobs", true, "with --seeds: runs played at once, each in a process of its own "
                         "(default 6)"},
        {"--expect-wins", true, "with --seeds: exit 1 when a level and scheme is won by fewer "
                                "than this fraction of the seeds (default 1)"},
        {"--seed", true, "seed of the game's random generator and the novice (default 12345)"},
        {"--within", true, "seconds of play each level gets before it counts as not done "
                           "(default 300)"},
        {"--trace", false, "print where the boat is and what it steers for, twice a second"},
        {"--tutorial", false, "manual runs as a first-ever race, with the paddling lesson"},
        {"--record", true, "write each run to DIR/LEVEL-SCHEME-SEED.run, for riverpaddle replay"},
        {"--content", true, "content folder (default: the game's own)"}}},
      {"bench", "riverpaddle bench [--level NAME]... [--frames N] [--json FILE] [--only PARTS]",
       "Measure frame costs, rendering, loading, input latency, the store and memory.",
       {{"--level", true, "a level to measure (repeatable; default river_01, race_01, open_01)"},
        {"--frames", true, "timed frames per headless run (default 20000)"},
        {"--warmup", true, "frames run before timing (default 300)"},
        {"--render-frames", true, "timed rendered frames per level (default 600)"},
        {"--only", true, "comma-separated parts: levels, scene, render, still, misc (default all)"},
        {"--cpu", true, "the core headless runs are pinned to (default the first one allowed)"},
        {"--json", true, "also write the figures as JSON to this file"},
        {"--content", true, "content folder (default: the game's own)"},
        {"--render-child", true, "(internal) render one level and print its figures as JSON"},
        {"--quality", true, "(internal) with --render-child: auto, high, medium or low"},
        {"--still-child", true, "(internal) a still screen's cost as JSON"}}},
      {"soak", "riverpaddle soak LEVEL... [--hours H] [--driver random] [--seed N]",
       "Play levels headless for hours of game time and check that nothing grows.",
       {{"--hours", true, "hours of game time per level (default 1)"},
        {"--driver", true, "who plays: random (default) or bot"},
        {"--seed", true, "seed of the random player (default 1)"},
        {"--content", true, "content folder (default: the game's own)"}}},
      {"replay", "riverpaddle replay FILE.run [--json] [--screenshot FILE.png]",
       "Play a recorded run headless and print how it ended beside the recording; exit 1 when "
       "they differ, 2 when the file cannot be played here.",
       {{"--json", false, "print the outcome as one JSON line"},
        {"--screenshot", true, "draw the replay in a window and save its last frame as a PNG"},
        {"--content", true, "content folder (default: the game's own)"}}},
      {"export", "riverpaddle export FILE [--store PATH]",
       "Write the player's whole progress to FILE, to carry it to another machine (riverpaddle "
       "import, or Import in Settings) or keep it; exit 2 when there is no save to export.",
       {{"--store", true, "save file to export (default: $XDG_DATA_HOME/riverpaddle/settings.db)"}}},
      {"import", "riverpaddle import FILE --replace [--store PATH]",
       "Replace the player's progress with the progress in FILE (made by riverpaddle export or "
       "Export in Settings); the progress it replaces is kept beside the save first. Without "
       "--replace it only checks FILE and says what it would replace. Exit 2 for a file that is "
       "not saved progress, 1 when the save cannot be written.",
       {{"--replace", false, "replace the progress (the command asks no question)"},
        {"--store", true, "save file to replace (default: $XDG_DATA_HOME/riverpaddle/settings.db)"}}},
      {"anchor", "riverpaddle anchor SCENE [--content DIR] [--write]",
       "Fit the UI anchors below every UiAnchor of a scene to their pixel margins.",
       {{"--content", true, "content folder (default: the game's own)"},
        {"--write", false, "write the fitted rectangles back into the scene file"}}},
      {"layout", "riverpaddle layout [SCENE...] [--size WxH[@RATIO]]... [--content DIR]",
       "Check every scene's screens (each panel, the first race's lesson) at the reference "
       "sizes for overlaps, cut-off or small buttons and texts too big for their boxes; exit 1 "
       "on any finding.",
       {{"--size", true, "a screen size in device pixels, @ the pixel ratio for a phone "
                         "(repeatable; default: 1280x720 1920x1080 2400x1080@2.625 1600x720@2 "
                         "1024x768 480x700)"},
        {"--content", true, "content folder (default: the game's own)"}}},
  };
  return all;
}

namespace {
// The std::string on the left makes == compare characters, not pointers. Whole names only: "lay"
// does not find "layout" and gives null.
const CommandSpec* findCommand(const std::string& name) {
  for (const CommandSpec& c : commands())
    if (name == c.name) return &c;
  return nullptr;
}
}  // namespace

// On false, `out` may be half filled and must not be used; on true, `error` is left as it was.
// Positional words are neither counted nor checked here, so `run` without a scenario file still
// parses.
bool parseCommandLine(int argc, char** argv, CommandLine& out, std::string& error) {
  // Clears what an earlier parse left, so old flags cannot leak into this one.
  out = CommandLine{};
  if (argc < 2) {
    out.command = "help";
    return true;
  }
  std::string first = argv[1];
  // Recognised only as the first word; after a command, `--version` is looked up among that
  // command's flags.
  if (first == "--version") {
    out.command = "version";
    return true;
  }
  if (first == "--help" || first == "-h" || first == "help") {
    out.command = "help";
    // `help bench` carries "bench" along as the topic; further words are dropped.
    if (argc > 2) out.positional.push_back(argv[2]);
    return true;
  }
  const CommandSpec* spec = findCommand(first);
  if (!spec) {
    error = "unknown command \"" + first + "\" (try riverpaddle --help)";
    return false;
  }
  out.command = first;
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    // Notes the request and carries on, so an unknown flag later in the line still fails the
    // parse. It must come before the flag lookup, because no command lists --help in its table.
    if (arg == "--help" || arg == "-h") {
      out.help = true;
      continue;
    }
    // Words and flags may mix: `layout boot --size 480x700 race_01` gives two positionals.
    // Whatever starts with a dash is looked up as a flag, a lone "-" included.
    if (!arg.starts_with("-")) {
      out.positional.push_back(arg);
      continue;
    }
    std::string name = arg, value;
    // Only the first '=' splits: `--store=a=b` gives the name --store and the value a=b. The
    // position is kept for the checks below, which must tell `--store=` (an empty value) from
    // `--store` (the value is the next word).
    const size_t eq = arg.find('=');
    if (eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
    }
    const FlagSpec* flag = nullptr;
    for (const FlagSpec& f : spec->flags)
      if (name == f.name) flag = &f;
    if (!flag) {
      error = "unknown flag \"" + name + "\" for " + first + " (try riverpaddle " + first + " --help)";
      return false;
    }
    // Switches are stored as "1", so accepting `--log=0` would turn the log on.
    if (!flag->takesValue && eq != std::string::npos) {
      error = "flag " + name + " is a switch and takes no value (write " + name + " alone)";
      return false;
    }
    if (flag->takesValue && eq == std::string::npos) {
      // The next word is the value, unless it is the next flag: `--store --log` forgot the file.
      if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--")) {
        error = "flag " + name + " needs a value";
        return false;
      }
      // Advancing the index keeps the loop from reading the value again as a positional. Only two
      // dashes mark the next word as a flag, so `--json -` and `--seed -5` get through with their
      // values.
      value = argv[++i];
    }
    // Covers both `--store=` and `--store ""`, so a value flag found in the result has text.
    if (flag->takesValue && value.empty()) {
      error = "flag " + name + " needs a value, not an empty one";
      return false;
    }
    // The last use wins here, while `repeated` keeps them in order: `--size 1280x720 --size
    // 480x700` leaves 480x700 in flags and both in repeated. Switches never enter `repeated`.
    out.flags[name] = flag->takesValue ? value : "1";
    if (flag->takesValue) out.repeated[name].push_back(value);
  }
  return true;
}

bool isCommand(const std::string& name) { return findCommand(name) != nullptr; }

// An unknown or empty name falls through to the list of commands, so callers need not check it
// first.
void printHelp(std::ostream& out, const std::string& command) {
  if (const CommandSpec* c = findCommand(command)) {
    out << "usage: " << c->usage << "\n" << c->summary << "\n";
    for (const FlagSpec& f : c->flags)
      out << "  " << f.name << (f.takesValue ? " VALUE" : "") << "\t" << f.help << "\n";
    return;
  }
  out << "usage: riverpaddle COMMAND [ARGS]\n\ncommands:\n";
  for (const CommandSpec& c : commands()) out << "  " << c.name << "\t" << c.summary << "\n";
  out << "\nriverpaddle COMMAND --help shows a command's flags; riverpaddle --version the "
         "version.\n";
}

// from_chars makes this strict: empty text, a leading space or plus sign and a number too large
// for int all fail, while a minus sign is read.
bool parseInt(const std::string& text, int low, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // `ptr == end` rejects trailing characters, as in "12x". `out` may be written even when the
  // answer is false: "0" with low 1 leaves 0 there and "12x" leaves 12, so use it only after true.
  return ec == std::errc() && ptr == end && out >= low;
}

}  // namespace rp
