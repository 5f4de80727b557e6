// `riverpaddle bot`: the autopilot plays levels headless and reports which it won.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/bot/autopilot.h"
#include "app/bot/report.h"
#include "app/bot/runs_apart.h"
#include "app/bot/standings.h"
#include "app/cli.h"
#include "app/commands.h"
#include "app/level_names.h"
#include "app/replay/run_recorder.h"
#include "app/scenario_hooks.h"
#include "engine/core/runtime.h"
#include "engine/core/whole_file.h"
#include "engine/scene_io/scene_files.h"
#include "game/racecontrol/store_keys.h"

namespace rp {
namespace {
using bot::BotRun;
using bot::Scheme;

constexpr double kDefaultWithin = 300;
constexpr float kFrame = 1.0f / 60;
constexpr int kDefaultJobs = 6;  // runs at once: the machine is shared with builds

struct BotOptions {
  std::string content;
  std::vector<std::string> levels;
  std::vector<Scheme> schemes;
  std::string json;  // file, "-" for stdout, empty for none
  uint32_t seed = 12345;
  bot::Skill skill = bot::Skill::Expert;
  int seeds = 0;  // 0: one run per level and scheme, listed one by one
  int jobs = kDefaultJobs;
  double expectWins = 1;
  std::string firstLevel;  // of the build: where a player's first-ever race is
  double within = kDefaultWithin;
  bool trace = false;
  bool tutorial = false;  // manual runs as a first-ever race, with the lesson
  std::string record;     // folder the runs are recorded to; empty for none
};

int usage(const std::string& message) {
  std::cerr << "riverpaddle bot: " << message << " (riverpaddle bot --help)\n";
  return 2;
}

bool parseNumber(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return !text.empty() && end && *end == '\0' && std::isfinite(out);
}

// Checks every flag and level name before anything is played; 0 when all is well.
int readOptions(const CommandLine& cl, BotOptions& o) {
  auto flag = [&](const char* name) {
    return cl.flags.count(name) ? cl.flags.at(name) : std::string();
  };
  o.content = cl.flags.count("--content") ? flag("--content") : defaultContentDir();
  const std::string scheme = cl.flags.count("--scheme") ? flag("--scheme") : "both";
  Scheme one;
  if (scheme == "both") {
    o.schemes = {Scheme::Manual, Scheme::Automatic};
  } else if (bot::parseScheme(scheme, one)) {
    o.schemes = {one};
  } else {
    return usage("--scheme takes manual, auto or both, not \"" + scheme + "\"");
  }
  double number = 0;
  if (cl.flags.count("--seed")) {
    if (!parseNumber(flag("--seed"), number) || number < 0 || number > 4294967295.0 ||
        number != std::floor(number))
      return usage("--seed takes a whole number from 0, not \"" + flag("--seed") + "\"");
    o.seed = uint32_t(number);
  }
  if (cl.flags.count("--within")) {
    if (!parseNumber(flag("--within"), number) || number <= 0 || number > bot::kMostWithin)
      return usage("--within takes a number of seconds above 0, up to 1000000, not \"" +
                   flag("--within") + "\"");
    o.within = number;
  }
  if (cl.flags.count("--skill") && !bot::parseSkill(flag("--skill"), o.skill))
    return usage("--skill takes expert or novice, not \"" + flag("--skill") + "\"");
  if (cl.flags.count("--seeds") && !parseInt(flag("--seeds"), 1, o.seeds))
    return usage("--seeds takes a whole number from 1, not \"" + flag("--seeds") + "\"");
  if (cl.flags.count("--jobs") && !parseInt(flag("--jobs"), 1, o.jobs))
    return usage("--jobs takes a whole number from 1, not \"" + flag("--jobs") + "\"");
  if (cl.flags.count("--expect-wins")) {
    if (!parseNumber(flag("--expect-wins"), number) || number < 0 || number > 1)
      return usage("--expect-wins takes a fraction from 0 to 1, not \"" + flag("--expect-wins") +
                   "\"");
    if (!o.seeds) return usage("--expect-wins goes with --seeds");
    o.expectWins = number;
  }
  o.trace = cl.flags.count("--trace") > 0;
  o.tutorial = cl.flags.count("--tutorial") > 0;
  o.json = flag("--json");
  o.record = flag("--record");
  if (cl.flags.count("--json") && o.json.empty())
    return usage("--json takes a file, or - for stdout");

  std::string error;
  SceneFiles files(o.content, error);
  if (!error.empty()) return usage(error);
  const auto& build = files.buildList();
  if (build.size() > kFirstLevelIndex) o.firstLevel = build[kFirstLevelIndex];
  if (cl.flags.count("--all"))
    for (size_t i = size_t(kFirstLevelIndex); i < build.size(); ++i) o.levels.push_back(build[i]);
  if (!checkLevelNames(o.content, cl.positional, error)) return usage(error);
  for (const std::string& name : cl.positional) {
    if (std::find(o.levels.begin(), o.levels.end(), name) == o.levels.end())
      o.levels.push_back(name);
  }
  if (o.levels.empty()) return usage("name a level, or give --all");
  return 0;
}

// A fresh runtime and store for every run, so no run sees another's progress. A manual run plays
// as a player who has had both forms of the lesson, so the level's own clock and score apply;
// with --tutorial it is a first-ever race, which teaches, pays nothing and gives a long clock.
constexpr int kTutorialsDone = 3;

struct Play {
  std::string level;
  Scheme scheme;
  uint32_t seed;
  bool firstRace;  // a first-ever race, with the lesson
};

// The run's file in the --record folder: LEVEL-SCHEME-SEED.run, "-lesson" for a first-ever race.
RunRecorder& recordRuns(Runtime& rt, const BotOptions& o, const Play& p) {
  std::string name = p.level + "-" + bot::schemeName(p.scheme) + "-" + std::to_string(p.seed) +
                     (p.firstRace ? "-lesson" : "") + ".run";
  std::string path = o.record + "/" + name;
  return RunRecorder::install(rt, o.content, [path](const RunFile& run) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string error;
    if (!saveRun(path, run, error)) std::cerr << "riverpaddle bot: " << error << "\n";
  });
}

BotRun playOnce(const BotOptions& o, const Play& p) {
  const std::string& level = p.level;
  const Scheme scheme = p.scheme;
  BotRun failed;
  failed.level = level;
  failed.scheme = scheme;
  failed.player = {o.skill, p.seed};
  failed.firstRace = p.firstRace;
  failed.result = bot::Result::Failed;
  Runtime rt(SettingsStore::inMemory());
  rt.store().setInt(keys::Controls, scheme == Scheme::Manual ? 1 : 0);
  if (!p.firstRace) rt.store().setInt(keys::TutorialEnd, kTutorialsDone);
  rt.random().seed(p.seed);
  std::string error;
  auto files = std::make_unique<SceneFiles>(o.content, error);
  rt.setSceneSource(std::move(files));
  if (error.empty()) scenarioHooks().installServices(rt, o.content, error);
  if (!error.empty()) return failed.reason = error, failed;
  RunRecorder* recorder = o.record.empty() ? nullptr : &recordRuns(rt, o, p);
  if (!rt.loadSceneNow(level)) {
    failed.reason = "the scene did not load";
    if (!rt.log().lines().empty()) failed.reason += ": " + rt.log().lines().back();
    return failed;
  }
  if (o.trace) std::cerr << level << " (" << bot::schemeName(scheme) << "):\n";
  BotRun run = bot::playLevel(rt, scheme, o.within, kFrame, o.trace ? &std::cerr : nullptr,
                              {o.skill, p.seed});
  run.firstRace = p.firstRace;
  if (recorder) recorder->finish();
  return run;
}

bool writeJson(const BotOptions& o, const nlohmann::json& doc) {
  const std::string text = doc.dump(2) + "\n";
  if (o.json == "-") {
    std::cout << text;
    return true;
  }
  std::string error;
  if (!writeWholeFile(o.json, text, error)) {
    std::cerr << "riverpaddle bot: " << error << "\n";
    return false;
  }
  return true;
}
// Every level and scheme with each seed; a manual run of the build's first level also as a
// first-ever race, the one that teaches.
std::vector<Play> seededPlays(const BotOptions& o) {
  std::vector<Play> plays;
  for (const std::string& level : o.levels)
    for (Scheme scheme : o.schemes)
      for (bool firstRace : {false, true}) {
        if (firstRace && (scheme != Scheme::Manual || level != o.firstLevel || o.tutorial))
          continue;
        for (int i = 0; i < o.seeds; ++i)
          plays.push_back({level, scheme, o.seed + uint32_t(i), firstRace || o.tutorial});
      }
  return plays;
}

int playSeeded(const BotOptions& o) {
  const std::vector<Play> plays = seededPlays(o);
  std::vector<BotRun> runs = bot::playApart(plays.size(), o.jobs, [&](size_t i) {
    BotRun run = playOnce(o, plays[i]);
    run.level = plays[i].level;  // also when its process fails to report it
    return run;
  });
  const std::vector<bot::Standing> all = bot::standings(runs);
  bool enough = true;
  for (const bot::Standing& s : all) enough = enough && s.winRate() >= o.expectWins - 1e-9;
  std::ostream& table = o.json == "-" ? std::cerr : std::cout;
  table << bot::skillName(o.skill) << ", seeds " << o.seed << " to " << o.seed + o.seeds - 1
        << ":\n";
  bot::printStandings(table, all);
  if (!o.json.empty()) {
    nlohmann::json doc{{"skill", bot::skillName(o.skill)},
                       {"seeds", o.seeds},
                       {"firstSeed", o.seed},
                       {"standings", nlohmann::json::array()},
                       {"runs", bot::toJson(runs)}};
    for (const bot::Standing& s : all) doc["standings"].push_back(bot::toJson(s));
    if (!writeJson(o, doc)) return 1;
  }
  return enough ? 0 : 1;
}

}  // namespace

int botCommand(const CommandLine& cl) {
  BotOptions o;
  if (int status = readOptions(cl, o)) return status;
  if (o.seeds > 0) return playSeeded(o);
  std::vector<BotRun> runs;
  bool allWon = true;
  for (const std::string& level : o.levels) {
    for (Scheme scheme : o.schemes) {
      runs.push_back(playOnce(o, {level, scheme, o.seed, o.tutorial}));
      if (runs.back().result != bot::Result::Won) {
        allWon = false;
        std::cerr << bot::describe(runs.back()) << "\n";
      }
    }
  }
  // With the JSON on stdout the table goes to stderr, so the JSON can be piped on.
  bot::printTable(o.json == "-" ? std::cerr : std::cout, runs);
  if (!o.json.empty() && !writeJson(o, bot::toJson(runs))) return 1;
  return allWon ? 0 : 1;
}

}  // namespace rp
