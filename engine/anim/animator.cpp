/*
 * Runs a controller's state machine each frame and writes the resulting poses to the target
 * objects. reset() checks the controller, loads the start flags and turns transition names into
 * indices; SetBool and the frame hooks start over when consistent() says those indices no longer
 * fit. Each late update takes at most one transition, advances the clocks and fires events, then
 * applies the tracks. enter() captures the poses that apply() later blends from.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/track_binding.h"
#include "engine/core/runtime.h"

namespace rp {

RP_REGISTER(Animator)

void Animator::reflect(Reflect<Animator>& r) {
  r.field("controller", &Animator::controller).field("speed", &Animator::speed);
}

bool Animator::setController(AnimatorController c) {
  std::string error;
  // Checked on the by-value copy, so a rejected controller leaves the running one and its flags
  // untouched.
  if (!prepareController(c, error)) {
    runtime().log().error("Animator on " + gameObject().path() + ": " + error);
    return false;
  }
  controller = std::move(c);
  reset();
  return true;
}

void Animator::reset() {
  // The shape is recorded before the check below, so a controller that fails it still counts as
  // consistent and its error is not logged again every frame.
  ready_ = true;
  states_ = controller.states.size();
  transitions_ = controller.transitions.size();
  values_.clear();
  for (const AnimParameter& p : controller.parameters) values_.push_back(p.value);
  routes_.clear();
  current_ = -1;
  blendDuration_ = 0;
  from_.clear();
  std::string error;
  if (!prepareController(controller, error)) {
    // Keeps the flags, so the game's writes and the probes still work; moves nothing.
    runtime().log().error("Animator on " + gameObject().path() + ": " + error);
    return;
  }
  for (const AnimTransition& t : controller.transitions) {
    Route r;
    // prepareController has just verified both names, so -1 is free to mean any state.
    r.from = t.fromAny() ? -1 : controller.stateIndex(t.from);
    r.to = controller.stateIndex(t.to);
    for (const AnimCondition& k : t.conditions)
      r.conditions.emplace_back(controller.parameterIndex(k.parameter), k.value);
    r.duration = t.duration;
    r.exitTime = t.exitTime;
    routes_.push_back(std::move(r));
  }
  int first = controller.defaultStateIndex();
  if (first >= 0) enter(first, 0);
}

bool Animator::consistent() const {
  // Code or a scenario may assign `controller` directly instead of through setController; the
  // animator starts over when its shape no longer fits the indices it runs on.
  if (!ready_ || values_.size() != controller.parameters.size()) return false;
  if (states_ != controller.states.size() || transitions_ != controller.transitions.size())
    return false;
  // apply() indexes from_ and fromValid_ by track, so the current clip must still have as many
  // tracks as enter() sized them for.
  return current_ < 0 || from_.size() == controller.states[size_t(current_)].clip.tracks.size();
}

void Animator::SetBool(std::string_view name, bool value) {
  if (!consistent()) reset();
  int i = controller.parameterIndex(name);
  if (i < 0) {
    warnOnce("Animator on " + gameObject().path() + " has no flag \"" + std::string(name) + "\"");
    return;
  }
  values_[size_t(i)] = value;
}

bool Animator::GetBool(std::string_view name) const {
  int i = controller.parameterIndex(name);
  if (i < 0) return false;
  // Being const, this cannot reset; when the indices are stale it answers with the start value
  // that the next reset would load.
  return consistent() ? values_[size_t(i)] != 0 : controller.parameters[size_t(i)].value;
}

bool Animator::hasParameter(std::string_view name) const {
  return controller.parameterIndex(name) >= 0;
}

const std::string& Animator::currentState() const {
  static const std::string none;
  if (current_ < 0 || current_ >= int(controller.states.size())) return none;
  return controller.states[size_t(current_)].name;
}

void Animator::awake() {
  if (!consistent()) reset();
}

void Animator::lateUpdate() {
  if (!consistent()) reset();
  if (current_ < 0) return;
  takeTransition();
  advance(runtime().time().delta() * std::max(speed, 0.0f));
  apply();
}

bool Animator::applies(const Route& r) const {
  // A named source must be the current state, while an any-state route is refused when it would
  // re-enter its own target.
  if (r.from >= 0 ? r.from != current_ : r.to == current_) return false;
  if (r.exitTime >= 0) {
    float d = controller.states[size_t(current_)].clip.duration();
    // Exit time counts clip lengths: with 1.5 and a 0.8 s clip the route waits until elapsed_
    // reaches 1.2. A clip of zero length does not wait.
    if (d > 0 && elapsed_ / d < r.exitTime) return false;
  }
  for (const auto& [param, want] : r.conditions)
    if ((values_[size_t(param)] != 0) != want) return false;
  return true;
}

void Animator::takeTransition() {
  for (const Route& r : routes_) {
    if (applies(r)) {
      enter(r.to, r.duration);
      return;
    }
  }
}

void Animator::enter(int state, float blend) {
  current_ = state;
  elapsed_ = 0;
  const std::vector<AnimTrack>& tracks = controller.states[size_t(state)].clip.tracks;
  from_.assign(tracks.size(), Vec4(0));
  fromValid_.assign(tracks.size(), 0);
  blendTime_ = 0;
  blendDuration_ = blend;
  if (blend <= 0) return;
  std::string error;
  for (size_t i = 0; i < tracks.size(); ++i) {
    // Reads the objects as they stand, so a transition that interrupts a blend starts from the
    // half-blended pose and does not jump.
    GameObject* target = trackTarget(gameObject(), tracks[i]);
    fromValid_[i] = target && capturePose(*target, tracks[i], from_[i], error);
  }
}

void Animator::advance(float dt) {
  if (dt <= 0) return;
  const AnimState& s = controller.states[size_t(current_)];
  float before = elapsed_;
  elapsed_ += dt * std::max(s.speed, 0.0f);
  // The blend ignores the state's own speed: at speed 1.5 a 0.02 s step adds 0.03 to elapsed_ but
  // 0.02 here.
  blendTime_ += dt;
  if (!s.clip.events.empty()) fireEvents(before, elapsed_);
}

void Animator::fireEvents(float from, float to) {
  // Copied: an event's operation may replace the controller under us.
  const AnimClip clip = controller.states[size_t(current_)].clip;
  float d = clip.duration();
  int firstCycle = 0;
  int lastCycle = 0;
  if (clip.loop && d > 0) {
    firstCycle = int(std::floor(from / d));
    lastCycle = std::min(int(std::floor(to / d)), firstCycle + 1);
  }
  for (int cycle = firstCycle; cycle <= lastCycle; ++cycle) {
    for (const AnimEvent& ev : clip.events) {
      float at = ev.time + float(cycle) * d;
      // The half-open range lets consecutive frames meet without firing an event twice. When a 1 s
      // loop goes from 0.95 to 1.05, events at 0.98 and 0.02 fall at 0.98 in cycle 0 and 1.02 in
      // cycle 1.
      if (at >= from && at < to) gameObject().sendMessage(ev.op, CallArg(ev.arg));
    }
  }
}

void Animator::apply() {
  if (!consistent() || current_ < 0) return;  // an event replaced the controller
  const AnimState& s = controller.states[size_t(current_)];
  float w = blendDuration_ > 0 ? std::min(blendTime_ / blendDuration_, 1.0f) : 1.0f;
  float t = s.clip.localTime(elapsed_);
  std::string error;
  for (size_t i = 0; i < s.clip.tracks.size(); ++i) {
    const AnimTrack& track = s.clip.tracks[i];
    GameObject* target = trackTarget(gameObject(), track);
    if (!target) {
      warnOnce("Animator on " + gameObject().path() + ": no object \"" + track.path + "\"");
      continue;
    }
    Vec4 pose = poseFromSample(track, track.sample(t));
    // A track whose start pose could not be captured takes the clip's pose at once.
    if (w < 1 && fromValid_[i]) pose = blendPose(track, from_[i], pose, w);
    if (!applyPose(*target, track, pose, error))
      warnOnce("Animator on " + gameObject().path() + ": " + error);
  }
  if (w >= 1) blendDuration_ = 0;
}

bool Animator::probeExtra(std::string_view name, nlohmann::json& out) const {
  if (hasParameter(name)) return out = GetBool(name), true;
  if (name == "currentState") return out = currentState(), true;
  return false;
}

bool Animator::setExtra(std::string_view name, const nlohmann::json& value) {
  if (!hasParameter(name) || !value.is_boolean()) return false;
  SetBool(name, value.get<bool>());
  return true;
}

void Animator::warnOnce(const std::string& text) {
  if (std::find(warned_.begin(), warned_.end(), text) != warned_.end()) return;
  warned_.push_back(text);
  runtime().log().warn(text);
}

}  // namespace rp
