/*
 * Looks up states and parameters by name and readies a controller before it runs.
 * prepareController checks parameters, then states with their tracks, then transitions, and stops
 * at the first problem; callers put the position in front of the message from below. It works in
 * place: tracks get their property parsed, their field width filled in and their keys sorted.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>

#include "engine/core/reflect.h"

namespace rp {
namespace {

// Returns the first match, which the duplicate checks below depend on.
template <class List>
int indexByName(const List& list, std::string_view name) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].name == name) return int(i);
  return -1;
}

bool prepareTrack(AnimTrack& t, std::string& error) {
  if (!t.parseProperty(error)) return false;
  if (t.kind == TrackProperty::Field && !fieldTrackWidth(t.component, t.field, t.width, error)) {
    return false;
  }
  if (t.keys.empty()) return error = "a track needs at least one key", false;
  // Stable, so keys sharing a time keep their listed order. After sorting, the earliest key is in
  // front, and testing it alone covers negative times.
  std::stable_sort(t.keys.begin(), t.keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  if (t.keys.front().time < 0) return error = "key times must not be negative", false;
  return true;
}

bool prepareStates(AnimatorController& c, std::string& error) {
  for (size_t i = 0; i < c.states.size(); ++i) {
    AnimState& s = c.states[i];
    std::string where = "states[" + std::to_string(i) + "] \"" + s.name + "\": ";
    if (s.name.empty()) return error = where + "a state needs a name", false;
    // The lookup finds the first holder of a name: in A, B, A the third state gets 0 instead of 2
    // and is rejected.
    if (c.stateIndex(s.name) != int(i)) return error = where + "a second state of that name", false;
    for (size_t k = 0; k < s.clip.tracks.size(); ++k) {
      if (!prepareTrack(s.clip.tracks[k], error)) {
        error = where + "tracks[" + std::to_string(k) + "]: " + error;
        return false;
      }
    }
  }
  if (!c.defaultState.empty() && c.stateIndex(c.defaultState) < 0)
    return error = "defaultState \"" + c.defaultState + "\" is not a state", false;
  return true;
}

bool checkTransition(const AnimatorController& c, const AnimTransition& t, std::string& error) {
  if (!t.fromAny() && c.stateIndex(t.from) < 0)
    return error = "from \"" + t.from + "\" is not a state", false;
  // An empty target fails here too, since no state may have an empty name; only an empty source
  // has a meaning.
  if (c.stateIndex(t.to) < 0) return error = "to \"" + t.to + "\" is not a state", false;
  for (const AnimCondition& k : t.conditions)
    if (c.parameterIndex(k.parameter) < 0)
      return error = "condition on \"" + k.parameter + "\", which is not a parameter", false;
  // With nothing to wait for, the transition would fire on every frame.
  if (t.conditions.empty() && t.exitTime < 0)
    return error = "a transition needs a condition or an exitTime", false;
  if (t.duration < 0) return error = "duration must not be negative", false;
  return true;
}

}  // namespace

int AnimatorController::stateIndex(std::string_view name) const {
  return indexByName(states, name);
}

int AnimatorController::parameterIndex(std::string_view name) const {
  return indexByName(parameters, name);
}

int AnimatorController::defaultStateIndex() const {
  if (states.empty()) return -1;
  // An unknown default name falls back to the first state, so the result is a valid index whenever
  // there are states.
  return defaultState.empty() ? 0 : std::max(stateIndex(defaultState), 0);
}

// Maps the field's kind text to a width, so a kind worded differently is refused as not
// animatable. On failure width keeps its value.
bool fieldTrackWidth(const std::string& component, const std::string& field, int& width,
                     std::string& error) {
  const TypeInfo* type = TypeRegistry::find(component);
  if (!type) return error = "unknown component type \"" + component + "\"", false;
  const FieldInfo* f = type->field(field);
  if (!f) return error = component + " has no field \"" + field + "\"", false;
  std::string kind = f->kind;
  if (kind == "number" || kind == "integer" || kind == "flag") return width = 1, true;
  if (kind == "colour") return width = 4, true;
  if (kind == "list of 2 numbers") return width = 2, true;
  if (kind == "list of 3 numbers") return width = 3, true;
  if (kind == "list of 4 numbers") return width = 4, true;
  error = component + "." + field + " is a " + kind + ", which cannot be animated";
  return false;
}

bool prepareController(AnimatorController& c, std::string& error) {
  for (size_t i = 0; i < c.parameters.size(); ++i) {
    const std::string& name = c.parameters[i].name;
    if (name.empty()) return error = "a parameter needs a name", false;
    if (c.parameterIndex(name) != int(i))
      return error = "parameter \"" + name + "\" is listed twice", false;
  }
  // State names are unique and non-empty from here on, so each transition end stands for exactly
  // one state.
  if (!prepareStates(c, error)) return false;
  for (size_t i = 0; i < c.transitions.size(); ++i) {
    if (!checkTransition(c, c.transitions[i], error)) {
      error = "transitions[" + std::to_string(i) + "]: " + error;
      return false;
    }
  }
  return true;
}

}  // namespace rp
