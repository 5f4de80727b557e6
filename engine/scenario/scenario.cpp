/*
 * Turns the JSON text of a scenario into a Scenario, or refuses it with a message before anything
 * runs. parseScenario reads the file and hands the text to parseScenarioText, which tests the
 * nesting, parses, lets parseTop fill the settings and sends the entries of "steps" through
 * parseStep one by one. A step is matched to a row of a static table or to an extension, its keys
 * are compared with those allowed, and its values are checked by kind. The helpers return false
 * with the reason in a string, and parseScenarioText puts the file and step number in front.
 * Settings come before steps because the frame limit depends on the frame time.
 */
#include "engine/scenario/scenario.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/json_depth.h"
#include "engine/scenario/value_test.h"

namespace rp {
namespace {
using json = nlohmann::json;
using Kind = ScenarioStep::Kind;

// Beyond these a run would take days; a larger number is a typing slip.
constexpr int64_t kMostFrames = 100'000'000;
constexpr double kMostSeconds = 1'000'000;
// A frame time shorter than this (10,000 frames a second) is no frame the game ever sees.
constexpr double kLeastDt = 1e-4;
constexpr double kMostDt = 1;
// Far past any screen; a longer drag is a typing slip that would only make the pointer's
// position meaningless.
constexpr double kMostDragPixels = 1'000'000;

// Whether the `key` seconds of a step take at most kMostFrames frames of `dt`.
bool framesWithin(const json& s, const char* key, double dt, std::string& e) {
  // s[key] must already be known to be a number. The limit on seconds does not bound the frames by
  // itself: 20,000 s is well within kMostSeconds, but at a frame time of 0.0001 s it makes
  // 200,000,000 frames and is refused here.
  if (s[key].get<double>() / dt <= double(kMostFrames)) return true;
  // The comma operator stores the message and then yields false; the checks below fail in the same
  // one-statement form.
  return e = std::string("\"") + key + "\" at a frame time of " + json(dt).dump() +
             " s would run more than " + std::to_string(kMostFrames) + " frames", false;
}

// A whole number without a minus sign is held as unsigned, and one above INT64_MAX wraps when read
// as int64_t: 18446744073709551615 would read as -1 and pass the first range test. The unsigned
// comparison catches it. 3.0 is refused too, being held as a floating-point number.
bool isStoreInteger(const json& v) {
  return v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX &&
         !(v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT32_MAX));
}

struct StepShape {
  const char* key;  // the key that names the step
  Kind kind;
  // Keys the step may carry, not keys it must: "by" stands here for a drag, yet dragWellFormed
  // insists on it.
  std::set<std::string> optional;
};

const std::vector<StepShape>& shapes() {
  // The first shape whose key a step has names it, so a step that carries another's key as an
  // option ("drag" takes "seconds") comes before that one.
  static const std::vector<StepShape> all = {
      {"drag", Kind::Drag, {"by", "seconds", "pointer"}},
      {"frames", Kind::Frames, {}},       {"seconds", Kind::Seconds, {}},
      {"until", Kind::Until, {"within"}}, {"call", Kind::Call, {"arg", "on"}},
      {"key", Kind::Key, {"down"}},       {"press", Kind::Press, {"pointer"}},
      {"release", Kind::Release, {"pointer"}}, {"click", Kind::Click, {"pointer"}},
      {"set", Kind::Set, {}},             {"place", Kind::Place, {"position"}},
      {"load", Kind::Load, {}},           {"focus", Kind::Focus, {}},
      {"probe", Kind::Probe, {"label"}},  {"expect", Kind::Expect, {"tolerance"}},
      {"advert", Kind::Advert, {}},       {"invoke", Kind::Invoke, {"after", "on"}},
      {"cancel", Kind::Cancel, {"on"}},   {"restart", Kind::Restart, {}},
      {"device", Kind::Device, {}},
  };
  return all;
}

// A "call", "invoke" or "cancel" step: "Type.operation", and "on": an object path if given.
bool namesAnOperation(const json& s, const char* key, std::string& e) {
  // Only the presence of a dot is tested; the type and the operation are not looked up at this
  // stage.
  if (!s[key].is_string() || s[key].get<std::string>().find('.') == std::string::npos)
    return e = std::string("\"") + key + "\" takes \"Type.operation\"", false;
  if (s.contains("on") && !s["on"].is_string()) return e = "\"on\" takes an object path", false;
  return true;
}

// Every probe's expectation in an "expect" or "until" step, checked before anything runs.
bool expectationsWellFormed(const json& byProbe, std::string& e) {
  // A plain value passes without a look, since only an object of tests has operands to check. The
  // message comes back in e and gets the probe's name in front.
  for (auto& [probe, expected] : byProbe.items())
    if (!checkExpectation(expected, e)) return e = probe + ": " + e, false;
  return true;
}

// {"drag": "/path", "by": [dx, dy], "seconds": S, "pointer": N}
bool dragWellFormed(const json& s, double dt, std::string& e) {
  if (!s["drag"].is_string() || !s["drag"].get<std::string>().starts_with("/"))
    return e = "\"drag\" takes an object path starting with /", false;
  // A missing "by" becomes null and fails the list test below. The key has to be tested first
  // because a const JSON object may not be indexed with a key it lacks.
  const json& by = s.contains("by") ? s["by"] : json();
  auto pixels = [](const json& v) { return v.is_number() && std::abs(v.get<double>()) <= kMostDragPixels; };
  if (!by.is_array() || by.size() != 2 || !pixels(by[0]) || !pixels(by[1]))
    return e = "\"drag\" needs \"by\": [dx, dy] in pixels, each within " + std::to_string(int(kMostDragPixels)), false;
  // Written as !(x >= 0) and not x < 0, the test would refuse a NaN as well.
  if (!s.contains("seconds") || !s["seconds"].is_number() || !(s["seconds"].get<double>() >= 0) ||
      s["seconds"].get<double>() > kMostSeconds)
    return e = "\"drag\" needs \"seconds\": how long the move takes, 0 to " + std::to_string(int(kMostSeconds)), false;
  if (s.contains("pointer") && (!s["pointer"].is_number_integer() || s["pointer"].get<int64_t>() < -1 ||
                                s["pointer"].get<int64_t>() > INT32_MAX))
    return e = "\"pointer\" takes a touch number, or -1 for the mouse", false;
  return framesWithin(s, "seconds", dt, e);
}

// Checks the values of a step already matched to its kind, so the key that names the step is
// present and can be read directly. Further keys need a contains test first, even those the step
// cannot do without. The first problem ends the check. A kind added to shapes() without a case
// here would fall through to the last line and pass with its values unchecked.
bool checkStepValues(Kind kind, const json& s, double dt, std::string& e) {
  switch (kind) {
    case Kind::Frames:
      // A count above INT64_MAX turns negative when read as int64_t, so the lower bound refuses it
      // too.
      if (!s["frames"].is_number_integer() || s["frames"].get<int64_t>() < 0 ||
          s["frames"].get<int64_t>() > kMostFrames)
        return e = "\"frames\" takes a whole number of frames up to " + std::to_string(kMostFrames), false;
      return true;
    case Kind::Seconds:
      if (!s["seconds"].is_number() || !(s["seconds"].get<double>() >= 0) ||
          s["seconds"].get<double>() > kMostSeconds)
        return e = "\"seconds\" takes a number of seconds up to " + std::to_string(int(kMostSeconds)), false;
      return framesWithin(s, "seconds", dt, e);
    case Kind::Until:
      // An empty object would name no probe to wait for.
      if (!s["until"].is_object() || s["until"].empty())
        return e = "\"until\" takes {PROBE: VALUE}", false;
      if (!expectationsWellFormed(s["until"], e)) return false;
      // Zero is refused here, while a "seconds" step and the length of a drag may be 0.
      if (!s.contains("within") || !s["within"].is_number() || !(s["within"].get<double>() > 0) ||
          s["within"].get<double>() > kMostSeconds)
        return e = "\"until\" needs \"within\": seconds, up to " + std::to_string(int(kMostSeconds)), false;
      return framesWithin(s, "within", dt, e);
    case Kind::Call: return namesAnOperation(s, "call", e);
    case Kind::Cancel: return namesAnOperation(s, "cancel", e);
    case Kind::Invoke:
      // "after" belongs to "invoke" alone; the rows for "call" and "cancel" do not list it, so
      // onlyKnownKeys has turned it away there.
      if (s.contains("after") && (!s["after"].is_number() || !(s["after"].get<double>() >= 0) ||
                                  s["after"].get<double>() > kMostSeconds))
        return e = "\"after\" takes seconds, 0 to " + std::to_string(int(kMostSeconds)), false;
      return namesAnOperation(s, "invoke", e);
    case Kind::Key:
      if (!s["key"].is_string()) return e = "\"key\" takes a key name", false;
      if (!s.contains("down") || !s["down"].is_boolean()) return e = "\"key\" needs \"down\": true or false", false;
      return true;
    case Kind::Press:
    case Kind::Release:
    case Kind::Click:
      // Three kinds share this case, so the loop finds whichever key names the step. A step with
      // two of them has already been refused, as none is an option of another.
      for (const char* k : {"press", "release", "click"})
        if (s.contains(k) && (!s[k].is_string() || !s[k].get<std::string>().starts_with("/")))
          return e = std::string("\"") + k + "\" takes an object path starting with /", false;
      // Touch numbers start at 0 here; the -1 that stands for the mouse is taken by a drag only.
      if (s.contains("pointer") && (!s["pointer"].is_number_integer() || s["pointer"].get<int64_t>() < 0 ||
                                    s["pointer"].get<int64_t>() > INT32_MAX))
        return e = "\"pointer\" takes a touch number, 0 or more", false;
      return true;
    case Kind::Set:
      // The values to be set may be any JSON; they are not checked at this stage.
      if (!s["set"].is_object() || s["set"].empty()) return e = "\"set\" takes {PROBE: VALUE}", false;
      return true;
    case Kind::Place:
      if (!s["place"].is_string()) return e = "\"place\" takes \"tag:NAME\" or an object path", false;
      if (!s.contains("position") || !s["position"].is_array() || s["position"].size() != 3)
        return e = "\"place\" needs \"position\": [x, y, z]", false;
      return true;
    case Kind::Load:
      if (!s["load"].is_string()) return e = "\"load\" takes a scene name", false;
      return true;
    case Kind::Focus:
      if (!s["focus"].is_boolean()) return e = "\"focus\" takes true or false", false;
      return true;
    case Kind::Probe:
      if (!s["probe"].is_array() || s["probe"].empty()) return e = "\"probe\" takes a list of probes", false;
      for (auto& p : s["probe"])
        if (!p.is_string()) return e = "\"probe\" takes a list of probe names", false;
      if (s.contains("label") && !s["label"].is_string()) return e = "\"label\" takes a text", false;
      return true;
    case Kind::Expect:
      if (!s["expect"].is_object() || s["expect"].empty()) return e = "\"expect\" takes {PROBE: VALUE}", false;
      if (!expectationsWellFormed(s["expect"], e)) return false;
      if (s.contains("tolerance") && (!s["tolerance"].is_number() || s["tolerance"].get<double>() < 0))
        return e = "\"tolerance\" takes a number", false;
      return true;
    case Kind::Advert:
      // A JSON value of another type is unequal to a text, so this comparison needs no is_string
      // test before it.
      if (s["advert"] != "watch" && s["advert"] != "close")
        return e = "\"advert\" takes \"watch\" or \"close\"", false;
      return true;
    case Kind::Restart:
      // false, 1 and "close" are each unequal to both accepted values and so are refused; JSON
      // true does not equal the number 1.
      if (s["restart"] != true && s["restart"] != "kill")
        return e = "\"restart\" takes true (a close) or \"kill\"", false;
      return true;
    case Kind::Device: {
      // The parsed profile is thrown away. The step keeps its JSON in body, and parsing here
      // serves only to bring a mistake to light before the run.
      DeviceProfile scratch;
      return parseDeviceProfile(s["device"], scratch, e);
    }
    case Kind::Drag: return dragWellFormed(s, dt, e);
    case Kind::Extension: return true;  // checked by the extension itself
  }
  return true;
}

// Refuses a misspelled option instead of ignoring it. "meta" may stand in any step, and its value
// is not looked at.
bool onlyKnownKeys(const json& s, const std::string& name, const std::set<std::string>& optional,
                   std::string& e) {
  for (auto& [key, value] : s.items()) {
    if (key != name && !optional.count(key) && key != "meta")
      return e = "unknown key \"" + key + "\" in a \"" + name + "\" step", false;
  }
  return true;
}

// Recognises a step by the first known key it has, trying the built-in shapes before the
// extensions. {"frames": 5, "seconds": 1} matches the "frames" row and is then refused for its
// unknown key "seconds". For the same reason an extension's step cannot carry a built-in step's
// key, even as an option: the built-in shape would claim the step and reject the extension's own
// key.
bool parseStep(const json& s, const std::vector<StepExtension>& extensions, double dt,
               ScenarioStep& out, std::string& e) {
  if (!s.is_object()) return e = "a step must be an object", false;
  for (const StepShape& shape : shapes()) {
    if (!s.contains(shape.key)) continue;
    if (!onlyKnownKeys(s, shape.key, shape.optional, e)) return false;
    out.kind = shape.kind;
    // A copy, because the parsed document is gone once parseScenarioText returns.
    out.body = s;
    return checkStepValues(shape.kind, s, dt, e);
  }
  for (const StepExtension& extension : extensions) {
    if (!s.contains(extension.key)) continue;
    if (!onlyKnownKeys(s, extension.key, extension.optional, e)) return false;
    out.kind = Kind::Extension;
    out.body = s;
    // Points into the caller's vector, so adding to that vector later may leave the pointer
    // dangling even while the vector lives.
    out.extension = &extension;
    // An extension that brings no check has its step accepted once the keys are known.
    return !extension.check || extension.check(s, e);
  }
  // An empty object has no first key to ask for. Keys are held in sorted order, so the one named
  // is the first by that order and not the first as written.
  std::string first = s.empty() ? "(nothing)" : s.begin().key();
  return e = "unknown step \"" + first + "\"", false;
}

// Writes each field as its key is read, so after a failure `out` may hold some of the new values.
// Keys that are absent leave their fields alone.
bool parseDevice(const json& d, DeviceProfile& out, std::string& e) {
  if (!d.is_object()) return e = "\"device\" must be an object", false;
  for (auto& [key, v] : d.items()) {
    if (key == "platform") {
      if (!v.is_string() || !parsePlatform(v.get<std::string>(), out.platform))
        return e = "device.platform must be \"android\", \"iphone\" or \"other\"", false;
    } else if (key == "memoryMB") {
      // The range is tested on the 64-bit value, since get<int> narrows without complaint:
      // 4294967297 would become 1.
      if (!v.is_number_integer() || v.get<int64_t>() <= 0 || v.get<int64_t>() > INT32_MAX)
        return e = "device.memoryMB must be a positive integer", false;
      out.memoryMB = v.get<int>();
    } else if (key == "network") {
      if (!v.is_string() || !parseReachability(v.get<std::string>(), out.network))
        return e = "device.network must be \"none\", \"carrier\" or \"lan\"", false;
    } else if (key == "installedApps") {
      if (!v.is_array()) return e = "device.installedApps must be a list of package names", false;
      // The given list replaces what `out` held instead of adding to it, so [] empties it.
      out.installedApps.clear();
      for (auto& a : v) {
        if (!a.is_string()) return e = "device.installedApps must be a list of package names", false;
        out.installedApps.push_back(a.get<std::string>());
      }
    } else if (key == "advertFill" || key == "bridgeFails" || key == "browserFails") {
      if (!v.is_boolean()) return e = "device." + key + " must be true or false", false;
      // The last branch takes whatever is not one of the first two names, so a further flag has to
      // be added both here and in the condition above.
      bool& flag = key == "advertFill" ? out.advertFill : key == "bridgeFails" ? out.bridgeFails : out.browserFails;
      flag = v.get<bool>();
    } else {
      return e = "unknown device key \"" + key + "\"", false;
    }
  }
  return true;
}

// Fills in the settings that are given and leaves the defaults of Scenario for the rest. No key's
// check depends on another key, so their order does not matter.
bool parseTop(const json& doc, Scenario& out, std::string& e) {
  if (!doc.is_object()) return e = "a scenario must be a JSON object", false;
  for (auto& [key, v] : doc.items()) {
    if (key == "scene") {
      if (!v.is_string()) return e = "\"scene\" takes a scene name", false;
      out.scene = v.get<std::string>();
    } else if (key == "dt") {
      // The limits are tested on the double. Rounded to a float, 0.0001 falls just below kLeastDt
      // and the smallest allowed value would be refused.
      if (!v.is_number() || !(v.get<double>() >= kLeastDt) || v.get<double>() > kMostDt)
        return e = "\"dt\" takes seconds from 0.0001 to 1", false;
      out.dt = v.get<float>();
    } else if (key == "seed") {
      // The parser holds only whole numbers without a minus sign as unsigned, so this one test
      // turns away negatives, fractions and texts.
      if (!v.is_number_unsigned() || v.get<uint64_t>() > UINT32_MAX)
        return e = "\"seed\" takes an integer from 0 to 4294967295", false;
      out.seed = v.get<uint32_t>();
    } else if (key == "store") {
      if (!v.is_object()) return e = "\"store\" takes {KEY: VALUE}", false;
      for (auto& [k, value] : v.items())
        if (!value.is_string() && !isStoreInteger(value))
          return e = "store." + k + " must be a 32-bit integer or a text", false;
      out.store = v;
    } else if (key == "device") {
      if (!parseDevice(v, out.device, e)) return false;
      // Tells an empty "device": {} from no "device" at all, as both leave the profile at its
      // defaults.
      out.hasDevice = true;
    } else if (key == "content") {
      if (!v.is_string()) return e = "\"content\" takes a folder", false;
      out.contentDir = v.get<std::string>();
    } else if (key == "steps") {
      // Only the list itself is tested here; its entries wait until the frame time is known.
      if (!v.is_array()) return e = "\"steps\" takes a list", false;
    } else if (key != "meta") {
      return e = "unknown key \"" + key + "\"", false;
    }
  }
  return true;
}
}  // namespace

// Shares its reader with the top-level "device" object, so a "device" step takes the same keys
// under the same rules.
bool parseDeviceProfile(const json& d, DeviceProfile& out, std::string& error) {
  return parseDevice(d, out, error);
}

bool parseScenarioText(const std::string& text, const std::string& file, Scenario& out,
                       std::string& error, const std::vector<StepExtension>& extensions) {
  // Has to come before the parse, and it guards later recursion as well, such as checkExpectation
  // following nested "not" tests. The assignment also clears any message left in `error` by an
  // earlier call.
  if (error = jsonTooDeep(text, file); !error.empty()) return false;
  // The last two arguments turn exceptions off, so that bad text gives a discarded value, and
  // allow comments in the text.
  json doc = json::parse(text, nullptr, false, true);
  if (doc.is_discarded()) return error = file + ": not valid JSON", false;
  // Until here a failure leaves the caller's scenario as it was; from here on it may leave one
  // partly filled.
  out = Scenario{};
  out.file = file;
  std::string e;
  if (!parseTop(doc, out, e)) return error = file + ": " + e, false;
  // A scenario without "steps" is valid and has an empty list.
  if (!doc.contains("steps")) return true;
  // Frame counts are checked against the frame time as written, not as rounded to a float.
  const double dt = doc.contains("dt") ? doc["dt"].get<double>() : double(out.dt);
  int n = 0;
  for (const json& s : doc["steps"]) {
    ScenarioStep step;
    step.number = ++n;
    if (!parseStep(s, extensions, dt, step, e)) return error = file + ": step " + std::to_string(n) + ": " + e, false;
    out.steps.push_back(std::move(step));
  }
  return true;
}

bool parseScenario(const std::string& file, Scenario& out, std::string& error,
                   const std::vector<StepExtension>& extensions) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return error = "cannot read scenario " + file, false;
  std::stringstream text;
  text << in.rdbuf();
  if (!parseScenarioText(text.str(), file, out, error, extensions)) return false;
  // A relative content folder is relative to the scenario file.
  if (!out.contentDir.empty() && out.contentDir.front() != '/') {
    // For "runs/a.json" a folder "data" becomes "runs/data", and for a bare "a.json" it becomes
    // "./data". parseScenarioText leaves the folder as written, so a caller that passes text gets
    // no such adjustment.
    size_t slash = file.rfind('/');
    out.contentDir = (slash == std::string::npos ? std::string(".") : file.substr(0, slash)) + "/" + out.contentDir;
  }
  return true;
}

}  // namespace rp
