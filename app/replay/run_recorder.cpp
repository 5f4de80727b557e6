/*
 * Turns the scene and frame callbacks of a Runtime into a RunFile for each level attempt.
 * sceneUnloading notes the starting state, sceneLoaded opens a run with it, beginFrame and
 * endFrame add input and ghost samples, and end() hands the result to the sink. run_ holds a value
 * just while an attempt is under way, and watch_ is made and dropped along with it. The content
 * hash and the list of store values taken at the start are worked out here too.
 */
#include "app/replay/run_recorder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/replay/run_shelf.h"
#include "engine/core/fnv_hash.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "game/racecontrol/game_manager.h"
#include "game/racecontrol/ghost_path.h"
#include "game/racecontrol/store_keys.h"

namespace rp {
namespace {

constexpr int kMostBoats = 16;  // boat keys "car1" on: more than the garage has

void mix(uint64_t& h, const std::string& bytes) {
  h = fnvAdd(h, bytes.data(), bytes.size());
  h = (h ^ 0xff) * kFnvPrime;  // a file's end counts too, so moved bytes change the hash
}

// A file that cannot be opened counts as empty and raises no error. Its name goes in without the
// folder, so the same content in another place gives the same hash.
void mixFile(uint64_t& h, const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  if (in) bytes << in.rdbuf();
  mix(h, path.filename().string());
  mix(h, bytes.str());
}

}  // namespace

uint64_t contentHash(const std::string& contentDir, const std::string& level) {
  namespace fs = std::filesystem;
  uint64_t h = kFnvOffset;
  const fs::path dir(contentDir);
  mixFile(h, dir / "build.json");
  mixFile(h, dir / "settings.json");
  mixFile(h, dir / "scenes" / (level + ".json"));
  std::vector<fs::path> templates;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir / "templates", ec), end; !ec && it != end;
       it.increment(ec))
    if (it->is_regular_file(ec)) templates.push_back(it->path());
  // Directory order is unspecified and the hash depends on order, so without sorting equal content
  // could hash differently.
  std::sort(templates.begin(), templates.end());
  for (const fs::path& t : templates) mixFile(h, t);
  return h;
}

std::vector<StoredValue> storeSetUp(Runtime& rt) {
  std::vector<std::string> names = {
      std::string(keys::TotalScore),      std::string(keys::Mode1Unlock),
      std::string(keys::Mode2Unlock),     std::string(keys::Mode3Unlock),
      std::string(keys::SelectCar),       std::string(keys::Controls),
      std::string(keys::Sound),           std::string(keys::GearSlider),
      std::string(keys::RateUs),          std::string(keys::RateUsCounter),
      std::string(keys::GamePauseCounter), std::string(keys::TutorialEnd),
      std::string(keys::OnceBlink),       std::string(keys::PolicyShow),
      std::string(keys::UsageData),       std::string(keys::PlayerAdsChecker),
      std::string(keys::HasPlaystore),    std::string(keys::RewardAdCallDB),
      std::string(keys::RewardWacthed),   std::string(keys::AutoHintDone),
      std::string(keys::HitsExplained)};
  for (int boat = 1; boat < kMostBoats; ++boat) names.push_back(keys::carKey(boat));
  // Each level's records, since the next scene is not known yet: the level shows its own.
  if (const SceneSource* scenes = rt.sceneSource())
    for (const std::string& level : scenes->buildList())
      for (std::string_view prefix : {keys::BestTimePrefix, keys::BestScorePrefix,
                                      keys::BestPlacePrefix, keys::StarsPrefix})
        names.push_back(keys::recordKey(prefix, level));
  std::vector<StoredValue> values;
  for (const std::string& name : names) {
    StoredValue v{name, rt.store().findInt(name), rt.store().getText(name)};
    // Keys with no value are left out, so in a replay they stay unset rather than turning into 0
    // or an empty text.
    if (v.number || v.text) values.push_back(std::move(v));
  }
  return values;
}

RunRecorder& RunRecorder::install(Runtime& rt, std::string contentDir, Sink sink) {
  // Called for its effect, not its result: the input has to be in place before the recorder is
  // added, because beginFrame reads the events it has applied.
  Input::of(rt);
  return rt.addService(std::make_unique<RunRecorder>(rt, std::move(contentDir), std::move(sink)));
}

RunRecorder::RunRecorder(Runtime& rt, std::string contentDir, Sink sink)
    : rt_(rt), content_(std::move(contentDir)), sink_(std::move(sink)), focused_(rt.focused()) {
  sceneUnloading();  // a level loaded straight away starts from the runtime as it is now
}

void RunRecorder::sceneUnloading() {
  // Closes the attempt of the scene that is going away. The state is read after that but before
  // the new scene loads, so the draws made by loading are not counted and a replay makes them
  // again.
  finish();
  seed_ = rt_.random().seedValue();
  draws_ = rt_.random().draws();
  store_ = storeSetUp(rt_);
  time_ = rt_.time().carried();
}

void RunRecorder::sceneLoaded() {
  // In any other scene run_ stays empty, and the frame callbacks return at once.
  if (!rt_.findObjectOfType<GameManager>()) return;  // only levels are attempts
  RunFile run;
  run.version = RP_VERSION;
  run.level = rt_.activeScene().name();
  run.contentHash = contentHash(content_, run.level);
  run.seed = seed_;
  run.draws = draws_;
  run.store = store_;
  run.time = time_;
  const Input& input = Input::of(rt_);
  // Without a window `screen` stays empty, and setUpAsRecorded then sets no size.
  if (input.hasWindow()) run.screen = input.screenSize();
  run_ = std::move(run);
  watch_ = std::make_unique<AttemptWatch>(rt_);
  // The focus at load is the baseline; beginFrame stores only changes from it.
  focused_ = rt_.focused();
  ghostSetOff_.reset();
}

void RunRecorder::beginFrame() {
  if (!run_) return;
  RunFrame frame;
  frame.dt = rt_.time().unscaledDelta();
  if (rt_.focused() != focused_) frame.focus = focused_ = rt_.focused();
  frame.events = Input::of(rt_).appliedEvents();
  run_->frames.push_back(std::move(frame));
}

void RunRecorder::endFrame() {
  if (!run_) return;
  // Must come before end(), which moves run_ away; the deciding frame still gets its ghost sample.
  sampleGhost();
  watch_->observe();
  if (watch_->over()) end(watch_->outcome());
}

// Samples fall on an even pace of game time from the ghost's set-off; one between two frames is
// taken on the line between the boat's places at those frames.
void RunRecorder::sampleGhost() {
  const GameManager* gm = rt_.findObjectOfType<GameManager>();
  if (!gm || !gm->CurrentPlayerVehicle) return;
  const Transform& boat = gm->CurrentPlayerVehicle->transform();
  const GhostSample now{boat.position(), headingDegrees(boat.rotation())};
  const double clock = rt_.time().clock();
  if (!ghostSetOff_) {
    if (!ghostUnderWay(*gm)) return;
    ghostSetOff_ = clock;
    lastPlace_ = now;
    lastPlaceAt_ = 0;
  }
  const double at = clock - *ghostSetOff_;
  std::vector<GhostSample>& path = run_->ghost;
  const double interval = run_->ghostInterval;
  // Due times are the sample count times the interval, not a growing sum, so they do not drift.
  // With an interval of 0.1, one sample taken and frames at 0.08 and 0.13, the next is due at 0.1
  // and lies 0.4 of the way between them. A long frame may yield several. At the set-off the span
  // is 0, and the present place is taken as it is.
  for (double due = double(path.size()) * interval; due <= at;
       due = double(path.size()) * interval) {
    const double span = at - lastPlaceAt_;
    path.push_back(
        blendSamples(lastPlace_, now, span > 0 ? float((due - lastPlaceAt_) / span) : 1));
  }
  lastPlace_ = now;
  lastPlaceAt_ = at;
}

void RunRecorder::finish() {
  if (!run_) return;
  RunOutcome o = watch_->outcome();
  end(o);
}

void RunRecorder::end(RunOutcome outcome) {
  run_->outcome = std::move(outcome);
  // The run is moved out and the members cleared before the sink is called, so during that call
  // recording() is false and finish() does nothing. The sink gets a reference to a local and must
  // copy what it keeps.
  RunFile done = std::move(*run_);
  run_.reset();
  watch_.reset();
  if (sink_) sink_(done);
}

std::string defaultRunsDir() {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // An empty XDG_DATA_HOME counts as unset; without HOME either, the path starts from the current
  // directory.
  std::string base = data && *data ? data : std::string(home ? home : ".") + "/.local/share";
  return base + "/riverpaddle/runs";
}

void keepRun(const std::string& runsDir, const RunFile& run,
             const std::function<void(const std::string&)>& report) {
  keepRun(*folderShelf(runsDir), run, report);
}

}  // namespace rp
