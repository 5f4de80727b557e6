/*
 * Converts an animator controller to and from JSON. Reading goes down from the controller through
 * states and transitions to tracks and single keys; each reader returns false with a message in
 * `e`, and the list readers put their index in front, so an error reads like "states[0]:
 * tracks[1]: keys[2]: expected a number". The result is built aside and handed over only once all
 * of it is accepted. Writing goes down the same way but settles on one form wherever reading
 * accepts several.
 */
#include "engine/anim/anim_json.h"

#include <initializer_list>

namespace rp {
namespace {

// Rejects keys the reader does not know, so a misspelt "lop" is not silently a one-shot clip.
bool onlyKeys(const json& j, std::initializer_list<const char*> allowed, std::string& e) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (const char* k : allowed) known = known || it.key() == k;
    // The comma form used throughout these readers: set the message, then return false.
    if (!known) return e = "unknown key \"" + it.key() + "\"", false;
  }
  return true;
}

// An absent optional key succeeds and leaves `out` untouched, so the default in the target struct
// stands. readFloat and readFlag do the same.
bool readText(const json& j, const char* key, std::string& out, bool required, std::string& e) {
  if (!j.contains(key)) return !required || (e = std::string("missing \"") + key + "\"", false);
  if (!j[key].is_string()) return e = std::string("\"") + key + "\" must be a text", false;
  return out = j[key].get<std::string>(), true;
}

bool readFloat(const json& j, const char* key, float& out, std::string& e) {
  if (!j.contains(key)) return true;
  if (!j[key].is_number()) return e = std::string("\"") + key + "\" must be a number", false;
  return out = j[key].get<float>(), true;
}

bool readFlag(const json& j, const char* key, bool& out, std::string& e) {
  if (!j.contains(key)) return true;
  if (!j[key].is_boolean()) return e = std::string("\"") + key + "\" must be true or false", false;
  return out = j[key].get<bool>(), true;
}

// `width` decides which shapes are accepted. Width 1 takes a bare number or a list of one, other
// widths take a list of that length. Components beyond the given ones stay 0, except the alpha of
// a three-number colour: [1, 0.5, 0] at width 4 becomes (1, 0.5, 0, 1).
bool readValue(const json& j, int width, Vec4& out, std::string& e) {
  out = Vec4(0);
  if (j.is_number() && width == 1) return out.x = j.get<float>(), true;
  // A colour may leave out its alpha.
  bool colourRgb = width == 4 && j.is_array() && j.size() == 3;
  if (j.is_array() && (j.size() == size_t(width) || colourRgb)) {
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return e = "key values must be numbers", false;
      out[int(i)] = j[i].get<float>();
    }
    if (colourRgb) out.w = 1;
    return true;
  }
  e = width == 1 ? "expected a number" : "expected a list of " + std::to_string(width) + " numbers";
  return false;
}

// Accepts the short pair [0.5, 90] as well as the object with "time" and "value". Both only point
// `t` and `v` into the document, so the checks below are shared.
bool readKey(const json& j, int width, Keyframe& k, std::string& e) {
  const json* t = nullptr;
  const json* v = nullptr;
  if (j.is_array() && j.size() == 2) {
    t = &j[0];
    v = &j[1];
  } else if (j.is_object() && j.contains("time") && j.contains("value")) {
    if (!onlyKeys(j, {"time", "value"}, e)) return false;
    t = &j["time"];
    v = &j["value"];
  } else {
    return e = "a key is {\"time\": t, \"value\": v} or [t, v]", false;
  }
  if (!t->is_number()) return e = "a key's time must be a number", false;
  k.time = t->get<float>();
  return readValue(*v, width, k.value, e);
}

bool readTrack(const json& j, AnimTrack& t, std::string& e) {
  if (!j.is_object()) return e = "a track is an object", false;
  // The order matters: parseProperty needs `property` to be read, and it sets the kind that
  // decides whether the field's width must be looked up.
  if (!onlyKeys(j, {"path", "property", "keys"}, e) || !readText(j, "path", t.path, false, e) ||
      !readText(j, "property", t.property, true, e) || !t.parseProperty(e)) {
    return false;
  }
  // The width must be settled before any key is read, since readValue checks each value against
  // it. Transform tracks already have 3 from parseProperty.
  if (t.kind == TrackProperty::Field && !fieldTrackWidth(t.component, t.field, t.width, e))
    return false;
  // A track without keys is refused here, although sample would give zeros for one.
  if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
    return e = "\"keys\" must be a list of at least one key", false;
  t.keys.resize(j["keys"].size());
  for (size_t i = 0; i < t.keys.size(); ++i) {
    if (!readKey(j["keys"][i], t.width, t.keys[i], e)) {
      e = "keys[" + std::to_string(i) + "]: " + e;
      return false;
    }
  }
  return true;
}

bool readEvent(const json& j, AnimEvent& ev, std::string& e) {
  if (!j.is_object()) return e = "an event is an object", false;
  if (!onlyKeys(j, {"time", "op", "arg"}, e) || !readText(j, "op", ev.op, true, e)) return false;
  if (!j.contains("time") || !j["time"].is_number()) return e = "an event needs a time", false;
  ev.time = j["time"].get<float>();
  // Kept as raw JSON of any type. Without "arg" it stays null, which writeState takes as nothing
  // to write.
  if (j.contains("arg")) ev.arg = j["arg"];
  return true;
}

// Fills `out` in place, one element per JSON entry, and stops at the first that fails. A missing
// list is no error and leaves `out` as it was.
template <class T, class Fn>
bool readList(const json& j, const char* key, std::vector<T>& out, Fn readOne, std::string& e) {
  if (!j.contains(key)) return true;
  if (!j[key].is_array()) return e = std::string("\"") + key + "\" must be a list", false;
  out.resize(j[key].size());
  for (size_t i = 0; i < out.size(); ++i) {
    if (!readOne(j[key][i], out[i], e)) {
      // Each level puts its own position in front of the message from below, so nested lists build
      // up the full path.
      e = std::string(key) + "[" + std::to_string(i) + "]: " + e;
      return false;
    }
  }
  return true;
}

bool readState(const json& j, AnimState& s, std::string& e) {
  if (!j.is_object()) return e = "a state is an object", false;
  // The && chain stops at the first failure, so `e` holds that one error and is not overwritten by
  // later readers.
  return onlyKeys(j, {"name", "speed", "loop", "length", "tracks", "events"}, e) &&
         readText(j, "name", s.name, true, e) && readFloat(j, "speed", s.speed, e) &&
         readFlag(j, "loop", s.clip.loop, e) && readFloat(j, "length", s.clip.length, e) &&
         readList(j, "tracks", s.clip.tracks, readTrack, e) &&
         readList(j, "events", s.clip.events, readEvent, e);
}

bool readConditions(const json& j, std::vector<AnimCondition>& out, std::string& e) {
  if (!j.is_object()) return e = "\"conditions\" must map flag names to true or false", false;
  for (auto it = j.begin(); it != j.end(); ++it) {
    // Only a plain true or false is taken; a number such as 1 is an error, not a true.
    if (!it.value().is_boolean())
      return e = "condition \"" + it.key() + "\" must be true or false", false;
    out.push_back({it.key(), it.value().get<bool>()});
  }
  return true;
}

bool readTransition(const json& j, AnimTransition& t, std::string& e) {
  if (!j.is_object()) return e = "a transition is an object", false;
  if (!onlyKeys(j, {"from", "to", "conditions", "duration", "exitTime"}, e) ||
      !readText(j, "from", t.from, false, e) || !readText(j, "to", t.to, true, e) ||
      !readFloat(j, "duration", t.duration, e) || !readFloat(j, "exitTime", t.exitTime, e)) {
    return false;
  }
  // "any" is kept as an empty `from`, so a state with that name cannot be given as a source.
  // writeTransition turns it back into the word.
  if (t.from == "any") t.from.clear();
  return !j.contains("conditions") || readConditions(j["conditions"], t.conditions, e);
}

// Two forms: a list such as ["a", "b"] declares flags that all start false, while an object such
// as {"a": true} gives each its start value.
bool readParameters(const json& j, std::vector<AnimParameter>& out, std::string& e) {
  if (j.is_array()) {
    for (const json& n : j) {
      if (!n.is_string()) return e = "\"parameters\" lists flag names", false;
      out.push_back({n.get<std::string>(), false});
    }
    return true;
  }
  if (!j.is_object()) return e = "\"parameters\" must map flag names to their start value", false;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!it.value().is_boolean())
      return e = "parameter \"" + it.key() + "\" must start true or false", false;
    out.push_back({it.key(), it.value().get<bool>()});
  }
  return true;
}

json writeTrack(const AnimTrack& t) {
  json keys = json::array();
  for (const Keyframe& k : t.keys) {
    json v = json::array();
    // Only the components in use are written. Floats widen to double exactly, so reading them back
    // gives the same float.
    for (int i = 0; i < t.width; ++i) v.push_back(double(k.value[i]));
    // A width of 1 is written as a bare number, [0.5, 90], and wider values as a list, [0.5, [0,
    // 90, 0]]; readKey takes both.
    keys.push_back(json::array({double(k.time), t.width == 1 ? v[0] : v}));
  }
  return {{"path", t.path}, {"property", t.property}, {"keys", keys}};
}

json writeState(const AnimState& s) {
  // Started as an array so that a state without tracks writes [] and not null, which readList
  // would refuse.
  json tracks = json::array();
  for (const AnimTrack& t : s.clip.tracks) tracks.push_back(writeTrack(t));
  json events = json::array();
  for (const AnimEvent& ev : s.clip.events) {
    json one = {{"time", double(ev.time)}, {"op", ev.op}};
    // Left out when null, which reads back as the same null.
    if (!ev.arg.is_null()) one["arg"] = ev.arg;
    events.push_back(one);
  }
  // `length` is written as stored, so a 0 stays 0 and the duration goes on following the last key
  // or event.
  return {{"name", s.name},      {"speed", double(s.speed)},
          {"loop", s.clip.loop}, {"length", double(s.clip.length)},
          {"tracks", tracks},    {"events", events}};
}

json writeTransition(const AnimTransition& t) {
  json conditions = json::object();
  // Keyed by name: should one parameter be listed twice, the later value is the one written.
  for (const AnimCondition& k : t.conditions) conditions[k.parameter] = k.value;
  return {{"from", t.fromAny() ? "any" : t.from},
          {"to", t.to},
          {"conditions", conditions},
          {"duration", double(t.duration)},
          {"exitTime", double(t.exitTime)}};
}

}  // namespace

// Parses into a local controller and moves it into `v` only at the end, so after an error the
// caller still has its old one. prepareController comes last in the chain because it works on the
// complete set of parameters, states and transitions.
bool FieldCodec<AnimatorController>::read(const json& j, AnimatorController& v, RefContext&,
                                          std::string& e) {
  if (!j.is_object()) return e = "expected a controller object", false;
  AnimatorController c;
  bool ok = onlyKeys(j, {"parameters", "defaultState", "states", "transitions"}, e) &&
            (!j.contains("parameters") || readParameters(j["parameters"], c.parameters, e)) &&
            readText(j, "defaultState", c.defaultState, false, e) &&
            readList(j, "states", c.states, readState, e) &&
            readList(j, "transitions", c.transitions, readTransition, e) && prepareController(c, e);
  if (ok) v = std::move(c);
  return ok;
}

// Parameters are written in the object form, since the list form would lose a start value of true.
json FieldCodec<AnimatorController>::write(const AnimatorController& v) {
  json parameters = json::object();
  for (const AnimParameter& p : v.parameters) parameters[p.name] = p.value;
  json states = json::array();
  for (const AnimState& s : v.states) states.push_back(writeState(s));
  json transitions = json::array();
  for (const AnimTransition& t : v.transitions) transitions.push_back(writeTransition(t));
  return {{"parameters", parameters},
          {"defaultState", v.defaultState},
          {"states", states},
          {"transitions", transitions}};
}

}  // namespace rp
