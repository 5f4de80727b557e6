/*
 * Works out what a track moves, its value at a given clip time, and how long a clip lasts.
 * localTime turns playing time into the clip time that sample takes.
 */
#include "engine/anim/anim_clip.h"

#include <algorithm>
#include <cmath>

namespace rp {

bool AnimTrack::parseProperty(std::string& error) {
  component.clear();
  field.clear();
  if (property == "position" || property == "rotation" || property == "scale") {
    kind = property == "position"   ? TrackProperty::Position
           : property == "rotation" ? TrackProperty::Rotation
                                    : TrackProperty::Scale;
    width = 3;
    return true;
  }
  // Exactly one dot with text on both sides passes: "Type.field" splits, while "a.b.c" and ".x"
  // fail. `width` is left alone, as it depends on the field.
  size_t dot = property.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == property.size() ||
      property.find('.', dot + 1) != std::string::npos) {
    error = "property \"" + property +
            "\" must be \"position\", \"rotation\", \"scale\" or \"Component.field\"";
    return false;
  }
  kind = TrackProperty::Field;
  component = property.substr(0, dot);
  field = property.substr(dot + 1);
  return true;
}

Vec4 AnimTrack::sample(float time) const {
  if (keys.empty()) return Vec4(0);
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The returns above leave `time` strictly inside the keys, so `next` and the key before it both
  // exist. Keys of 10 at 1 s and 20 at 3 s give w = 0.25 and 12.5 at 1.5 s.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  float span = b.time - a.time;
  float w = span > 0 ? (time - a.time) / span : 1.0f;
  return a.value + (b.value - a.value) * w;
}

float AnimClip::duration() const {
  // A set length wins even when keys or events lie beyond it.
  if (length > 0) return length;
  float end = 0;
  for (const AnimTrack& t : tracks)
    if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
  for (const AnimEvent& e : events) end = std::max(end, e.time);
  return end;
}

float AnimClip::localTime(float elapsed) const {
  float d = duration();
  if (d <= 0) return 0;
  if (!loop) return std::min(elapsed, d);
  float t = std::fmod(elapsed, d);
  // fmod keeps the sign: -0.5 s in a 2 s loop gives -0.5, which becomes 1.5.
  return t < 0 ? t + d : t;
}

}  // namespace rp
