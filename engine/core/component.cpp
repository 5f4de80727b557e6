/*
 * Ties a component to its owner object and the runtime behind it. Switching a component on or off
 * records the flag here and leaves the callbacks to the runtime, while delayed calls and routines
 * go to the scheduler, keyed by this component and a name. Operations and routines are looked up
 * by name in the component's type. Nearly everything here goes through the owner pointer, so a
 * component must be attached to an object first.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"

namespace rp {

Transform& Component::transform() const { return owner_->transform(); }
Runtime& Component::runtime() const { return owner_->runtime(); }
const std::string& Component::tag() const { return owner_->tag(); }

bool Component::isActiveAndEnabled() const { return running_; }

// A call that changes nothing, or comes after destruction, is ignored. Enabling under an inactive
// object only stores the flag.
void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled || destroyed_) return;
  enabled_ = enabled;
  if (!awoken_) {
    // Not woken yet: the object is inactive or not placed; waking it later sees the flag.
    if (enabled && owner_->activeInHierarchy()) owner_->runtime().wake(*owner_);
    return;
  }
  if (enabled && owner_->activeInHierarchy()) {
    owner_->runtime().activate(*this);
  } else if (!enabled) {
    owner_->runtime().deactivate(*this);
  }
}

// An unknown operation returns false silently; one that exists but rejects its argument also logs
// a warning.
bool Component::call(std::string_view op, const CallArg& arg) {
  const OperationInfo* info = type().operation(op);
  if (!info) return false;
  std::string error;
  if (!info->invoke(*this, arg, error)) {
    runtime().log().warn(type().name + "." + std::string(op) + ": " + error);
    return false;
  }
  return true;
}

void Component::invoke(std::string_view op, float delay) {
  runtime().scheduler().invoke(*this, std::string(op), delay);
}
// A negative interval is raised to 0, so -1 repeats with interval 0 and is not taken for a single
// call.
void Component::invokeRepeating(std::string_view op, float delay, float interval) {
  runtime().scheduler().invoke(*this, std::string(op), delay, interval < 0 ? 0 : interval);
}
bool Component::isInvoking(std::string_view op) const {
  return runtime().scheduler().isInvoking(*this, op);
}
bool Component::isInvoking() const { return runtime().scheduler().isInvoking(*this, ""); }
void Component::cancelInvoke(std::string_view op) {
  runtime().scheduler().cancelInvoke(*this, op);
}
void Component::cancelInvoke() { runtime().scheduler().cancelInvoke(*this, ""); }

bool Component::startRoutine(std::string_view name, const CallArg& arg) {
  const RoutineInfo* info = type().routine(name);
  if (!info) {
    runtime().log().warn(type().name + " has no routine \"" + std::string(name) + "\"");
    return false;
  }
  // A routine never starts on a component that is switched off, as it would never be stopped.
  if (!running_) return false;
  std::string error;
  Routine r = info->start(*this, arg, error);
  // An empty routine means the start failed, and the error text says why.
  if (!r) {
    runtime().log().warn(type().name + "." + std::string(name) + ": " + error);
    return false;
  }
  runtime().scheduler().start(*this, std::string(name), std::move(r));
  return true;
}

void Component::stopRoutines(std::string_view name) { runtime().scheduler().stop(*this, name); }
void Component::stopAllRoutines() { runtime().scheduler().stop(*this, ""); }
int Component::runningRoutines(std::string_view name) const {
  return runtime().scheduler().running(*this, name);
}

}  // namespace rp
