/*
 * Rebuilds the starting state of a recorded attempt in a Runtime, then drives that Runtime with
 * the recorded frames in place of a live clock and player. replayRun does the whole job:
 * startReplay restores state and loads the level, the loop feeds and runs each frame, and an
 * AttemptWatch reads the outcome. Failures come back as false with a message in `error`.
 */
#include "app/replay/replay_run.h"

#include <cstdio>
#include <memory>

#include "app/replay/attempt_watch.h"
#include "app/replay/run_recorder.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/scene_io/scene_files.h"

namespace rp {

std::string whyNotReplayable(const RunFile& run, const std::string& contentDir) {
  if (run.version != RP_VERSION)
    return "it was recorded by version " + run.version + " and this is version " + RP_VERSION;
  // The content is hashed afresh from disk, so an edit to the level changes the answer without a
  // new version.
  const uint64_t here = contentHash(contentDir, run.level);
  if (here == run.contentHash) return "";
  char text[160];
  std::snprintf(text, sizeof text, "%016llx, recorded with %016llx",
                static_cast<unsigned long long>(here),
                static_cast<unsigned long long>(run.contentHash));
  return "the content of level " + run.level + " in " + contentDir +
         " differs from the content it was recorded with (content hash " + text + ")";
}

void setUpAsRecorded(Runtime& rt, const RunFile& run) {
  for (const StoredValue& v : run.store) {
    if (v.number) rt.store().setInt(v.key, *v.number);
    if (v.text) rt.store().setText(v.key, *v.text);
  }
  // The generator must be restored before the level loads, so that draws made while loading repeat
  // the recorded ones.
  rt.random().restore(run.seed, run.draws);
  rt.time().carryOn(run.time);
  if (run.screen) Input::of(rt).setWindowSize(*run.screen);
}

bool startReplay(Runtime& rt, const RunFile& run, const std::string& contentDir,
                 const ScenarioHooks& hooks, std::string& error) {
  setUpAsRecorded(rt, run);
  auto files = std::make_unique<SceneFiles>(contentDir, error);
  // The constructor returns no status, so text in `error` counts as failure; pass the string in
  // empty.
  if (!error.empty()) return false;
  rt.setSceneSource(std::move(files));
  if (hooks.installServices && !hooks.installServices(rt, contentDir, error)) return false;
  if (rt.loadSceneNow(run.level)) return true;
  error = "the level \"" + run.level + "\" does not load";
  return false;
}

void feedRecordedFrame(Runtime& rt, const RunFrame& frame) {
  if (frame.focus) rt.setFocus(*frame.focus);
  Input& input = Input::of(rt);
  for (const Input::Event& e : frame.events) input.feed(e);
}

bool replayRun(const RunFile& run, const std::string& contentDir, const ScenarioHooks& hooks,
               RunOutcome& outcome, std::string& error) {
  Runtime rt(SettingsStore::inMemory());
  if (!startReplay(rt, run, contentDir, hooks, error)) return false;
  AttemptWatch watch(rt);
  for (const RunFrame& frame : run.frames) {
    feedRecordedFrame(rt, frame);
    rt.frame(frame.dt);
    watch.observe();
    if (hooks.afterFrame) hooks.afterFrame(rt, frame.dt);
  }
  outcome = watch.outcome();
  // By now `outcome` is already filled, even when this step makes the call return false.
  if (hooks.finished && hooks.finished(rt, 0) != 0) return error = "the picture was not saved", false;
  return true;
}

}  // namespace rp
