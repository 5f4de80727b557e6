#pragma once
// The state machine an Animator runs: boolean parameters, states that each play a clip, and
// transitions between states on parameter conditions with a blend time.
//
// Transitions are tried in list order and the first one that applies is taken. A transition
// from "any" state never re-enters the state it leads to, so "any → FrontRight when FrontRight"
// starts the stroke once and lets it play. The game sets "Idle" and never clears it, so a paddle
// controller leaves its stroke states on the stroke flag going false, not on "Idle" going true.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_clip.h"

namespace rp {

struct AnimParameter {
  std::string name;
  bool value = false;  // the value at start
};

struct AnimCondition {
  std::string parameter;
  bool value = true;  // the flag must equal this
};

struct AnimTransition {
  std::string from;  // a state's name; "" (written "any" in scene files) for any state
  std::string to;
  std::vector<AnimCondition> conditions;  // all must hold
  float duration = 0.1f;                  // blend time in seconds
  float exitTime = -1;  // >= 0: also wait until the state has played this many clip lengths

  bool fromAny() const { return from.empty(); }
};

struct AnimState {
  std::string name;
  float speed = 1;
  AnimClip clip;
};

struct AnimatorController {
  std::vector<AnimParameter> parameters;
  std::string defaultState;  // "" : the first state
  std::vector<AnimState> states;
  std::vector<AnimTransition> transitions;

  int stateIndex(std::string_view name) const;  // -1 when there is none
  int parameterIndex(std::string_view name) const;
  int defaultStateIndex() const;  // -1 without states
};

// Readies a controller built in code or read from a scene: parses each track's property, sorts
// its keys and checks names across the controller (states, parameters, transition ends). For a
// field track the component type must exist with a numeric field. Returns false with a message
// naming the offending part.
bool prepareController(AnimatorController& c, std::string& error);

// Values per key for a field of a registered component type: 1 for a number, integer or flag,
// N for a list of N numbers, 4 for a colour. False with `error` for any other field.
bool fieldTrackWidth(const std::string& component, const std::string& field, int& width,
                     std::string& error);

}  // namespace rp
