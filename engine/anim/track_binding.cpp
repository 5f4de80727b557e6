/*
 * Moves pose values between an animation track and its target object. trackTarget finds the
 * object, capturePose reads the value a blend starts from, poseFromSample and blendPose compute
 * the new one, and applyPose writes it. Transform tracks go straight to the local transform; field
 * tracks look up the component and field by name on every call.
 */
#include "engine/anim/track_binding.h"

#include <cmath>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/reflect.h"

namespace rp {
namespace {

// Reading a field takes a reference resolver; this one refuses every lookup, as a track's value is
// only numbers.
class NoRefs : public RefContext {
 public:
  GameObject* resolve(const json&, std::string& error) override {
    error = "an animated field cannot hold a reference";
    return nullptr;
  }
};

Vec4 packQuat(Quat q) { return {q.x, q.y, q.z, q.w}; }
// The quaternion constructor takes w first, while the packed form keeps it last.
Quat unpackQuat(Vec4 v) { return Quat(v.w, v.x, v.y, v.z); }

const FieldInfo* findField(GameObject& target, const AnimTrack& track, Component*& component,
                           std::string& error) {
  component = target.getComponent(track.component);
  if (!component) return error = target.path() + " has no " + track.component, nullptr;
  const FieldInfo* f = component->type().field(track.field);
  if (!f) error = track.component + " has no field \"" + track.field + "\"";
  return f;
}

// Turns a pose back into the form the field's codec reads. A flag is on from 0.5 upward, so a
// blend from 0 to 1 flips half way; an integer is rounded, 2.6 becoming 3.
json fieldJson(std::string_view kind, Vec4 v, int width) {
  if (kind == "flag") return v.x >= 0.5f;
  if (kind == "integer") return std::llround(v.x);
  if (width == 1) return double(v.x);
  json out = json::array();
  for (int i = 0; i < width; ++i) out.push_back(double(v[i]));
  return out;
}

bool finite(Vec4 v, int width) {
  for (int i = 0; i < width; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

bool jsonFloats(const json& j, Vec4& out) {
  out = Vec4(0);
  if (j.is_boolean()) return out.x = j.get<bool>() ? 1.0f : 0.0f, true;
  if (j.is_number()) return out.x = j.get<float>(), true;
  // A shorter list leaves the remaining components at 0; more than four values do not fit a Vec4.
  if (!j.is_array() || j.size() > 4) return false;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    out[int(i)] = j[i].get<float>();
  }
  return true;
}

}  // namespace

GameObject* trackTarget(GameObject& root, const AnimTrack& track) {
  return track.path.empty() ? &root : root.find(track.path);
}

Vec4 poseFromSample(const AnimTrack& track, Vec4 sample) {
  if (track.kind != TrackProperty::Rotation) return sample;
  return packQuat(quatFromEulerDegrees(Vec3(sample)));
}

// Weight 0 gives the start and 1 the end: between 10 and 30, a weight of 0.25 gives 15.
Vec4 blendPose(const AnimTrack& track, Vec4 from, Vec4 to, float weight) {
  if (track.kind != TrackProperty::Rotation) return from + (to - from) * weight;
  return packQuat(glm::slerp(unpackQuat(from), unpackQuat(to), weight));
}

bool capturePose(GameObject& target, const AnimTrack& track, Vec4& out, std::string& error) {
  Transform& t = target.transform();
  switch (track.kind) {
    case TrackProperty::Position:
      return out = Vec4(t.localPosition(), 0), true;
    case TrackProperty::Rotation:
      return out = packQuat(t.localRotation()), true;
    case TrackProperty::Scale:
      return out = Vec4(t.localScale(), 0), true;
    case TrackProperty::Field:
      break;
  }
  Component* c = nullptr;
  const FieldInfo* f = findField(target, track, c, error);
  if (!f) return false;
  if (!jsonFloats(f->write(*c), out))
    return error = track.property + " does not hold numbers", false;
  return true;
}

bool applyPose(GameObject& target, const AnimTrack& track, Vec4 pose, std::string& error) {
  Transform& t = target.transform();
  switch (track.kind) {
    case TrackProperty::Position:
      return t.setLocalPosition(Vec3(pose)), true;
    case TrackProperty::Rotation:
      return t.setLocalRotation(unpackQuat(pose)), true;
    case TrackProperty::Scale:
      return t.setLocalScale(Vec3(pose)), true;
    case TrackProperty::Field:
      break;
  }
  Component* c = nullptr;
  const FieldInfo* f = findField(target, track, c, error);
  if (!f) return false;
  // Direct storage is used for finite values only; anything else goes through the codec, which
  // reports failure in the error text.
  if (f->numbers && finite(pose, track.width)) {
    // What the JSON below would store, without writing and parsing it every frame.
    float* at = f->numbers(*c);
    for (int i = 0; i < track.width; ++i) at[i] = pose[i];
    return true;
  }
  NoRefs none;
  return f->read(*c, fieldJson(f->kind, pose, track.width), none, error);
}

}  // namespace rp
