/*
 * Plays a parsed scenario against a live runtime, one step after another, until a step returns a
 * non-zero status. runScenarioFile() owns the shared save and the current runtime, and gives the
 * runner a callback that swaps that runtime for a fresh one. The runner presets the store, boots a
 * scene and sends each step to its handler, which advances frames, reads or writes probes, or goes
 * through a hook to input and adverts. Handlers return 0 to go on, 1 for an expectation that did
 * not hold and 2 for a step that could not be carried out.
 */
#include "engine/scenario/runner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/platform/device.h"
#include "engine/scenario/probe.h"
#include "engine/scenario/run_store.h"
#include "engine/scenario/value_test.h"
#include "engine/scene_io/scene_files.h"

namespace rp {
namespace {
using json = nlohmann::json;
using Kind = ScenarioStep::Kind;
}  // namespace

// Numbers compare as doubles whatever their JSON type, so 1 matches 1.00005 within 1e-4. The
// tolerance carries down into nested lists and objects. Values of different kinds reach the exact
// comparison at the end, where 1 and "1" differ.
bool valuesMatch(const json& expected, const json& actual, double tolerance) {
  if (expected.is_number() && actual.is_number()) {
    return std::abs(expected.get<double>() - actual.get<double>()) <= tolerance;
  }
  if (expected.is_array() && actual.is_array()) {
    if (expected.size() != actual.size()) return false;
    for (size_t i = 0; i < expected.size(); ++i)
      if (!valuesMatch(expected[i], actual[i], tolerance)) return false;
    return true;
  }
  if (expected.is_object() && actual.is_object()) {
    // With equal sizes, finding each expected key also proves that the actual object has no extra
    // ones.
    if (expected.size() != actual.size()) return false;
    for (auto& [key, value] : expected.items())
      if (!actual.contains(key) || !valuesMatch(value, actual[key], tolerance)) return false;
    return true;
  }
  return expected == actual;
}

int runScenarioFile(const std::string& file, const ScenarioOptions& options, std::ostream& out,
                    std::ostream& err, const ScenarioHooks& hooks) {
  Scenario scenario;
  std::string error;
  if (!parseScenario(file, scenario, error, hooks.steps)) {
    err << error << "\n";
    return 2;
  }
  // The save outlives every run of the app a restart starts.
  RunStore save(options.storePath.empty()
                    ? SettingsStore::inMemory()
                    : SettingsStore::open(options.storePath, [&](const std::string& m) { err << m << "\n"; }));
  std::string content = scenario.contentDir.empty() ? options.contentDir : scenario.contentDir;
  // Builds a runtime on a new view of the save, for the first start and for each restart. The
  // error string has to be empty on entry, because any text in it after the scene files are opened
  // counts as failure.
  auto start = [&](std::string& e) -> std::unique_ptr<Runtime> {
    auto rt = std::make_unique<Runtime>(save.forRun());
    rt->log().setEcho(options.echoLog);
    auto files = std::make_unique<SceneFiles>(content, e);
    if (!e.empty()) return nullptr;
    rt->setSceneSource(std::move(files));
    if (hooks.installServices && !hooks.installServices(*rt, content, e)) return nullptr;
    return rt;
  };
  // Declared after the save so that it is destroyed first: the view the runtime owns refers back
  // to the save in its destructor.
  std::unique_ptr<Runtime> rt = start(error);
  if (!rt) {
    err << error << "\n";
    return 2;
  }
  ScenarioRunner runner(*rt, out, err, hooks);
  runner.onRestart([&](bool kill, std::string& e) -> Runtime* {
    // The kill comes before the runtime is torn down, so anything written or committed during
    // teardown is dropped. A normal close commits instead, and if that fails the old runtime stays
    // in place.
    if (kill) save.kill();
    else if (!rt->store().commitAtExit()) return e = "the store could not be saved at close", nullptr;
    // The old runtime is gone before its successor is built, so two never share the save at once.
    rt.reset();
    rt = start(e);
    return rt.get();
  });
  int status = runner.run(scenario);
  return hooks.finished ? hooks.finished(*rt, status) : status;
}

int ScenarioRunner::run(const Scenario& s) {
  dt_ = s.dt;
  // Presets go in before boot(), so the start scene already finds them when it loads. A value that
  // is not a string is stored as a 32-bit integer.
  for (auto& [key, value] : s.store.items()) {
    if (value.is_string()) {
      rt_->store().setText(key, value.get<std::string>());
    } else {
      rt_->store().setInt(key, value.get<int32_t>());
    }
  }
  rt_->store().commit();  // presets are the save the app finds, a kill keeps them
  if (int status = boot(s, s.scene); status != 0) return status;
  for (const ScenarioStep& st : s.steps) {
    int status = st.kind == Kind::Restart ? restart(s, st) : step(st);
    if (status != 0) return status;
  }
  return 0;
}

int ScenarioRunner::boot(const Scenario& s, const std::optional<std::string>& startScene) {
  // Seeding comes before the scene loads, so random numbers drawn during loading are repeatable
  // too. A restart passes through here as well and begins the same sequence again.
  rt_->random().seed(s.seed);
  if (s.hasDevice) Device::of(*rt_).setProfile(s.device);
  SceneSource* source = rt_->sceneSource();
  // The list must be known to have a scene before front() is used below: value_or() evaluates its
  // argument even when a start scene was given.
  if (!source || source->buildList().empty()) {
    err_ << s.file << ": the build list has no scenes\n";
    return 2;
  }
  std::string scene = startScene.value_or(source->buildList().front());
  if (!rt_->loadSceneNow(scene)) {
    err_ << s.file << ": the scene \"" << scene << "\" did not load:\n";
    for (auto& line : rt_->log().lines()) err_ << "  " << line << "\n";
    return 2;
  }
  return 0;
}

int ScenarioRunner::restart(const Scenario& scenario, const ScenarioStep& s) {
  if (!restart_) return fail(s, "restarting is not available here");
  std::string error;
  // Any value other than "kill" is an ordinary close, which commits the store first.
  Runtime* next = restart_(s.body["restart"] == "kill", error);
  if (!next) return fail(s, error);
  // The callback has destroyed the previous runtime, so the pointer must move to the new one
  // before boot() uses it.
  rt_ = next;
  // A restarted app opens the first scene of the build list, even when the scenario names another
  // scene to start in.
  return boot(scenario, std::nullopt);
}

int ScenarioRunner::fail(const ScenarioStep& s, const std::string& message) {
  err_ << "step " << s.number << ": " << message << "\n";
  return 2;
}

void ScenarioRunner::frames(int64_t n) {
  for (int64_t i = 0; i < n; ++i) {
    rt_->frame(dt_);
    if (hooks_.afterFrame) hooks_.afterFrame(*rt_, dt_);
  }
}

int ScenarioRunner::step(const ScenarioStep& s) {
  const json& b = s.body;
  std::string error;
  switch (s.kind) {
    case Kind::Frames:
      frames(b["frames"].get<int64_t>());
      return 0;
    // The time is rounded to the nearest whole frame: at a dt of 0.25, 0.6 seconds is 2.4 and
    // plays 2 frames.
    case Kind::Seconds:
      // Parsing has checked that the count fits.
      frames(std::llround(b["seconds"].get<double>() / dt_));
      return 0;
    case Kind::Until: return until(s);
    case Kind::Call: return call(s);
    case Kind::Set: return set(s);
    case Kind::Place: return place(s);
    case Kind::Probe: return probe(s);
    case Kind::Expect: return expect(s);
    case Kind::Load:
      if (!rt_->loadSceneNow(b["load"].get<std::string>()))
        return fail(s, "the scene \"" + b["load"].get<std::string>() + "\" did not load");
      return 0;
    case Kind::Focus:
      rt_->setFocus(b["focus"].get<bool>());
      return 0;
    case Kind::Key:
      if (!hooks_.key) return fail(s, "keys are not available in this build");
      if (!hooks_.key(*rt_, b["key"].get<std::string>(), b["down"].get<bool>(), error))
        return fail(s, error);
      return 0;
    case Kind::Press:
    case Kind::Release:
    case Kind::Click: return pointer(s);
    case Kind::Advert:
      if (!hooks_.advert) return fail(s, "there is no advertising service in this build");
      if (!hooks_.advert(*rt_, b["advert"].get<std::string>(), error)) return fail(s, error);
      return 0;
    case Kind::Invoke:
    case Kind::Cancel: return schedule(s);
    case Kind::Restart: return 0;  // run() restarts, it knows the scenario
    case Kind::Device: return device(s);
    case Kind::Drag: return drag(s);
    case Kind::Extension: {
      // The extension's status is passed on as it is. Just 1 and 2 get a message here, but any
      // other non-zero value ends the run as well.
      int status = s.extension->run(*rt_, b, dt_, out_, err_);
      if (status == 2) err_ << "step " << s.number << ": could not run the \"" << s.extension->key
                            << "\" step\n";
      if (status == 1) err_ << "step " << s.number << ": \"" << s.extension->key << "\" failed\n";
      return status;
    }
  }
  return 0;
}

int ScenarioRunner::probe(const ScenarioStep& s) {
  // Lines are printed as the probes are read, so those ahead of a name that does not resolve are
  // already out when the step fails.
  for (const json& p : s.body["probe"]) {
    json value;
    std::string error;
    if (!readProbe(*rt_, p.get<std::string>(), value, error)) return fail(s, error);
    json line{{"step", s.number}, {"probe", p}, {"value", value}, {"clock", rt_->time().clock()}};
    if (s.body.contains("label")) line["label"] = s.body["label"];
    out_ << line.dump() << "\n";
  }
  return 0;
}

int ScenarioRunner::expect(const ScenarioStep& s) {
  double tolerance = s.body.value("tolerance", 1e-4);
  for (auto& [name, expected] : s.body["expect"].items()) {
    json actual;
    std::string error;
    bool holds = false;
    // Two outcomes are kept apart: a false return means the probe or test could not be evaluated
    // and gives 2, while a value that was read but does not match leaves holds false and gives 1.
    // The first mismatch ends the step, so later names are not checked.
    if (!readProbe(*rt_, name, actual, error) || !meets(expected, actual, tolerance, holds, error))
      return fail(s, error);
    if (holds) continue;
    json line{{"step", s.number}, {"expect", name}, {"expected", expected}, {"actual", actual}};
    out_ << line.dump() << "\n";
    err_ << "step " << s.number << ": expected " << name << " = " << expected.dump()
         << ", got " << actual.dump() << "\n";
    return 1;
  }
  return 0;
}

bool ScenarioRunner::meets(const json& expected, const json& actual, double tolerance, bool& holds,
                           std::string& error) {
  auto read = [&](const std::string& probe, json& out, std::string& e) {
    return readProbe(*rt_, probe, out, e);
  };
  return meetsExpectation(expected, actual, tolerance, read, holds, error);
}

int ScenarioRunner::until(const ScenarioStep& s) {
  // Rounded up so that the wait is not cut short: at a dt of 0.25, within 0.6 gives 3 frames. The
  // loop then checks 4 times, once before any frame and once after each, so a condition that
  // already holds costs no frame.
  const int64_t limit = int64_t(std::ceil(s.body["within"].get<double>() / dt_));
  for (int64_t i = 0; i <= limit; ++i) {
    // Conditions must hold together on the same frame; one that held earlier and lapsed does not
    // count. The rest are still read after one misses, so a bad probe name fails the step on the
    // first pass.
    bool all = true;
    for (auto& [name, expected] : s.body["until"].items()) {
      json actual;
      std::string error;
      bool holds = false;
      if (!readProbe(*rt_, name, actual, error) || !meets(expected, actual, 1e-4, holds, error))
        return fail(s, error);
      all = all && holds;
    }
    if (all) return 0;
    if (i < limit) frames(1);
  }
  json line{{"step", s.number}, {"until", s.body["until"]}, {"within", s.body["within"]}};
  out_ << line.dump() << "\n";
  err_ << "step " << s.number << ": " << s.body["until"].dump() << " not reached within "
       << s.body["within"].dump() << " s\n";
  return 1;
}

bool ScenarioRunner::operationTarget(const ScenarioStep& s, const char* key, Component*& target,
                                     std::string& op, std::string& error) {
  std::string name = s.body[key].get<std::string>();
  // Split at the first dot: "Door.Open" gives the type "Door" and the operation "Open".
  size_t dot = name.find('.');
  std::string type = name.substr(0, dot);
  op = name.substr(dot + 1);
  if (!TypeRegistry::find(type)) return error = "unknown component type \"" + type + "\"", false;
  target = nullptr;
  // With "on", the component must sit on that object; otherwise the runtime picks a running one of
  // the type.
  if (s.body.contains("on")) {
    GameObject* o = rt_->find(s.body["on"].get<std::string>());
    if (!o) return error = "no object \"" + s.body["on"].get<std::string>() + "\"", false;
    target = o->getComponent(type);
  } else {
    target = rt_->findComponent(type);
  }
  if (!target) return error = "no running " + type + " to " + key + " " + op + " on", false;
  // Checked here so that an unknown operation gets its own message, and call() can blame the
  // argument when the component refuses.
  if (!target->type().operation(op)) return error = type + " has no operation \"" + op + "\"", false;
  return true;
}

int ScenarioRunner::schedule(const ScenarioStep& s) {
  const char* key = s.kind == Kind::Invoke ? "invoke" : "cancel";
  Component* target = nullptr;
  std::string op, error;
  if (!operationTarget(s, key, target, op, error)) return fail(s, error);
  if (s.kind == Kind::Invoke) {
    // Without "after" the delay is 0.
    rt_->scheduler().invoke(*target, op, s.body.value("after", 0.0f));
  } else {
    rt_->scheduler().cancelInvoke(*target, op);
  }
  return 0;
}

int ScenarioRunner::call(const ScenarioStep& s) {
  std::string name = s.body["call"].get<std::string>(), op, error;
  Component* target = nullptr;
  if (!operationTarget(s, "call", target, op, error)) return fail(s, error);
  CallArg arg;
  if (s.body.contains("arg")) {
    const json& a = s.body["arg"];
    // An object holding a string "ref" stands for a game object and is looked up by path. Other
    // JSON, including objects without such a "ref", is passed as a plain value.
    if (a.is_object() && a.contains("ref") && a["ref"].is_string()) {
      arg.object = rt_->find(a["ref"].get<std::string>());
      if (!arg.object) return fail(s, "no object \"" + a["ref"].get<std::string>() + "\"");
    } else {
      arg.value = a;
    }
  }
  if (!target->call(op, arg)) return fail(s, name + " did not accept the argument " + s.body.value("arg", json()).dump());
  return 0;
}

int ScenarioRunner::set(const ScenarioStep& s) {
  // Values are written one by one with no rollback: those set before a failing one stay set.
  for (auto& [name, value] : s.body["set"].items()) {
    std::string error;
    if (!writeProbe(*rt_, name, value, error)) return fail(s, error);
  }
  return 0;
}

int ScenarioRunner::place(const ScenarioStep& s) {
  std::string where = s.body["place"].get<std::string>();
  // "tag:Player" searches for the tag "Player", the 4 skipped characters being the prefix;
  // anything else is taken as an object path.
  GameObject* o = where.starts_with("tag:") ? rt_->findWithTag(where.substr(4)) : rt_->find(where);
  if (!o) return fail(s, "no object \"" + where + "\" to place");
  Vec3 p;
  std::string error;
  // The position is decoded before the object is touched, so a malformed one leaves it where it
  // was.
  if (!codec::readFloats(s.body["position"], &p[0], 3, error)) return fail(s, error);
  o->transform().setPosition(p);
  return 0;
}

int ScenarioRunner::pointer(const ScenarioStep& s) {
  // The step keeps the widget's path under the name of its own action, so the kind decides which
  // key to read.
  const char* key = s.kind == Kind::Press ? "press" : s.kind == Kind::Release ? "release" : "click";
  std::string path = s.body[key].get<std::string>();
  GameObject* widget = rt_->find(path);
  if (!widget) return fail(s, "no object \"" + path + "\"");
  if (!hooks_.pointer) return fail(s, "the UI event system is not available in this build");
  std::string error;
  if (!hooks_.pointer(*rt_, *widget, s.kind, s.body.value("pointer", -1), error))
    return fail(s, error);
  return 0;
}

// The keys given change; the rest of the profile stays as the run has it.
int ScenarioRunner::device(const ScenarioStep& s) {
  Device& device = Device::of(*rt_);
  // Works on a copy that is set only once parsing succeeds, so a bad entry changes nothing on the
  // device.
  DeviceProfile profile = device.profile();
  std::string error;
  if (!parseDeviceProfile(s.body["device"], profile, error)) return fail(s, error);
  device.setProfile(std::move(profile));
  return 0;
}

// Down on the first frame, then evenly along the way over the step's seconds, one move a frame,
// and the lift where it ends on the frame after.
int ScenarioRunner::drag(const ScenarioStep& s) {
  using Part = ScenarioHooks::DragPart;
  const std::string path = s.body["drag"].get<std::string>();
  if (!hooks_.drag) return fail(s, "the UI event system is not available in this build");
  GameObject* widget = rt_->find(path);
  if (!widget) return fail(s, "no object \"" + path + "\"");
  const float dx = s.body["by"][0].get<float>(), dy = s.body["by"][1].get<float>();
  // Passed by reference to each part of the drag: the finger or mouse chosen on the way down must
  // be the one that moves and lifts.
  int pointer = s.body.value("pointer", ScenarioHooks::kPlatformPointer);
  std::string error;
  if (!hooks_.drag(*rt_, *widget, Part::Down, pointer, 0, 0, error)) return fail(s, error);
  frames(1);
  // At least one move is made, so a drag of 0 seconds covers the whole way in a single step. At a
  // dt of 0.25, 1 second gives 4 moves, and a dx of 100 passes through 25, 50, 75 and 100. With
  // the frames for down and lift, that is 6 frames.
  const int64_t moves = std::max<int64_t>(1, std::llround(s.body["seconds"].get<double>() / dt_));
  for (int64_t i = 1; i <= moves; ++i) {
    // Offsets are measured from the start and not from the last move, so rounding does not add up
    // and the last move lands exactly on (dx, dy).
    const float along = float(i) / float(moves);
    // The widget may have gone with the frame (a panel that closed): then it is no drag.
    if (!(widget = rt_->find(path))) return fail(s, path + " went away during the drag");
    if (!hooks_.drag(*rt_, *widget, Part::Move, pointer, dx * along, dy * along, error))
      return fail(s, error);
    frames(1);
  }
  // Looked up again because the frame after the last move may have removed the widget, leaving the
  // old pointer dangling.
  if (!(widget = rt_->find(path))) return fail(s, path + " went away during the drag");
  if (!hooks_.drag(*rt_, *widget, Part::Up, pointer, dx, dy, error)) return fail(s, error);
  // Gives the app a frame with the lift before the next step looks at the result.
  frames(1);
  return 0;
}

}  // namespace rp
