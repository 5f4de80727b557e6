#pragma once
// The base of every component: the runtime callbacks, delayed calls and routines by name.
// A component type declares its reflected surface once with RP_COMPONENT in the class and
// RP_REGISTER plus a `reflect` function in its source file (see reflect.h).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/call_arg.h"
#include "engine/core/contact.h"

namespace rp {

class GameObject;
class Transform;
struct PointerEvent;
class Runtime;
struct TypeInfo;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  virtual const TypeInfo& type() const = 0;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Runtime& runtime() const;
  const std::string& tag() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Which of the callbacks below a component's type leaves empty, learnt the first time each
  // runs: the runtime's frame loops and the physics world's event delivery pass it by after that.
  enum IdleCallback : uint16_t {
    kIdleUpdate = 1 << 0,
    kIdleFixedUpdate = 1 << 1,
    kIdleLateUpdate = 1 << 2,
    kIdleTriggerEnter = 1 << 3,
    kIdleTriggerStay = 1 << 4,
    kIdleTriggerExit = 1 << 5,
    kIdleCollisionEnter = 1 << 6,
    kIdleCollisionStay = 1 << 7,
    kIdleCollisionExit = 1 << 8,
  };
  bool idle(uint16_t callbacks) const { return (idle_ & callbacks) != 0; }

  // Runtime callbacks; override the ones a component needs.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() { idle_ |= kIdleUpdate; }
  virtual void fixedUpdate() { idle_ |= kIdleFixedUpdate; }
  virtual void lateUpdate() { idle_ |= kIdleLateUpdate; }
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onApplicationFocus(bool /*focused*/) {}
  virtual void onTriggerEnter(const Contact&) { idle_ |= kIdleTriggerEnter; }
  virtual void onTriggerStay(const Contact&) { idle_ |= kIdleTriggerStay; }
  virtual void onTriggerExit(const Contact&) { idle_ |= kIdleTriggerExit; }
  virtual void onCollisionEnter(const Contact&) { idle_ |= kIdleCollisionEnter; }
  virtual void onCollisionStay(const Contact&) { idle_ |= kIdleCollisionStay; }
  virtual void onCollisionExit(const Contact&) { idle_ |= kIdleCollisionExit; }
  // UI pointer events delivered to every component on a widget's object.
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onDrag(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  // Extra probe names a component answers besides its fields (an animator's flags, say).
  virtual bool probeExtra(std::string_view /*name*/, nlohmann::json& /*out*/) const {
    return false;
  }
  virtual bool setExtra(std::string_view /*name*/, const nlohmann::json& /*value*/) {
    return false;
  }

  // Operations by name, as buttons, delayed calls and scenarios use them. Returns false when the
  // type has no such operation or the argument does not fit.
  bool call(std::string_view op, const CallArg& arg = {});

  // Delayed calls of an operation by name, in game time.
  void invoke(std::string_view op, float delay);
  void invokeRepeating(std::string_view op, float delay, float interval);
  bool isInvoking(std::string_view op) const;
  bool isInvoking() const;
  void cancelInvoke(std::string_view op);
  void cancelInvoke();

  // Routines by name; several instances of one routine may run at once.
  bool startRoutine(std::string_view name, const CallArg& arg = {});
  void stopRoutines(std::string_view name);
  void stopAllRoutines();
  int runningRoutines(std::string_view name) const;

  // Lifecycle bookkeeping, driven by the runtime.
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  bool destroyed() const { return destroyed_; }

 private:
  friend class GameObject;
  friend class Runtime;

  GameObject* owner_ = nullptr;
  uint16_t idle_ = 0;  // IdleCallback bits
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool running_ = false;  // onEnable seen without a matching onDisable
  bool destroyed_ = false;
};

}  // namespace rp
