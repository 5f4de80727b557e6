#pragma once
// A keyframed animation clip: tracks that move one property of the animator's object or of a
// child below it, plus events that call an operation on the animator's object at a clip time.
// The paddle's stroke clips turn the paddle model; a panel's clip slides its rect offsets.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace rp {

// What a track moves. Rotation keys are Euler degrees, interpolated per axis, so a designer can
// key a full turn as 0 → 360.
enum class TrackProperty { Position, Rotation, Scale, Field };

struct Keyframe {
  float time = 0;
  Vec4 value{0};  // the first `width` components are used
};

struct AnimTrack {
  std::string path;      // below the animator's object, "Paddle/Blade"; "" is the object itself
  std::string property;  // "position", "rotation", "scale", or "Type.field" of a component
  std::vector<Keyframe> keys;  // sorted by time

  // Derived from `property` by parseProperty.
  TrackProperty kind = TrackProperty::Position;
  std::string component;  // Field tracks: the component type and its reflected field
  std::string field;
  int width = 3;  // values per key: 3 for transforms, 1 to 4 for fields

  // Splits `property` into kind, component and field; false with `error` when it is malformed.
  bool parseProperty(std::string& error);
  // Linear between keys, held before the first key and after the last.
  Vec4 sample(float time) const;
};

struct AnimEvent {
  float time = 0;
  std::string op;      // sent to every component of the animator's object that has it
  nlohmann::json arg;  // optional value argument
};

struct AnimClip {
  bool loop = false;
  float length = 0;  // 0: the time of the last key or event
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;

  float duration() const;
  // Clip time of a state that has played for `elapsed` seconds: wrapped when looping, clamped
  // to the end otherwise.
  float localTime(float elapsed) const;
};

}  // namespace rp
