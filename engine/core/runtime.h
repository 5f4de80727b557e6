#pragma once
// The game runtime: owns the scene graph, time, the scheduler, the settings store and the
// services, and runs one frame in the fixed order every component relies on:
//   1 input and UI events   2 fixed steps (fixed updates, physics, contact events)
//   3 start, then update    4 due delayed calls and routines   5 late update
//   6 destroy what was destroyed, then a requested scene load   7 store commit   (8 render)
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_source.h"
#include "engine/core/scheduler.h"
#include "engine/core/service.h"
#include "engine/core/settings_store.h"
#include "engine/core/time.h"

namespace rp {

class Runtime {
 public:
  explicit Runtime(std::unique_ptr<SettingsStore> store = nullptr);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Log& log() { return log_; }
  Time& time() { return time_; }
  Scheduler& scheduler() { return scheduler_; }
  Random& random() { return random_; }
  SettingsStore& store() { return *store_; }
  void replaceStore(std::unique_ptr<SettingsStore> store);

  // Services, one per type. Components ask for them many times a frame, so each type has a
  // fixed slot of its own instead of a hashed type name.
  template <class T>
  T* service() const {
    const size_t slot = serviceSlot<T>();
    return slot < services_.size() ? static_cast<T*>(services_[slot]) : nullptr;
  }
  template <class T>
  T& addService(std::unique_ptr<T> service) {
    T& ref = *service;
    const size_t slot = serviceSlot<T>();
    if (slot >= services_.size()) services_.resize(slot + 1, nullptr);
    services_[slot] = service.get();
    serviceOrder_.push_back(std::move(service));
    return ref;
  }

  // One whole frame of `realDelta` seconds (clamped, then scaled).
  void frame(float realDelta);
  // The app gained or lost focus: every running component hears it, and the store commits.
  void setFocus(bool focused);
  bool focused() const { return focused_; }

  // Scenes.
  void setSceneSource(std::unique_ptr<SceneSource> source) { source_ = std::move(source); }
  SceneSource* sceneSource() const { return source_.get(); }
  Scene& activeScene() { return *active_; }
  // Requests a load between frames (frame step 6); unknown names are reported, nothing changes.
  bool loadScene(std::string_view name);
  bool loadScene(int buildIndex);
  // Loads at once, outside the frame (start-up, tests). Returns false with the error logged.
  bool loadSceneNow(std::string_view name);
  int buildIndexOf(std::string_view name) const;
  bool loadPending() const { return !pendingLoad_.empty(); }
  void dontDestroyOnLoad(GameObject& object);

  // Objects.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // Places a built tree into the active scene (below `parent` when given) and wakes it.
  GameObject& place(std::unique_ptr<GameObject> root, GameObject* parent = nullptr);
  GameObject* instantiate(const std::string& templatePath, Vec3 position, Quat rotation,
                          GameObject* parent = nullptr);
  void destroy(GameObject& object);  // at the end of this frame
  void destroy(Component& component);

  // Lookups over the active scene and the surviving objects.
  GameObject* find(std::string_view absolutePath) const;  // "/HudCanvas/RaceButton"
  GameObject* findWithTag(std::string_view tag) const;     // first active one
  std::vector<GameObject*> findObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* findObjectOfType() const {
    for (Component* c : components_)
      if (c && c->running_)
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  Component* findComponent(std::string_view typeName) const;  // first running one
  // Every service, in the order they were added (for probes and the frame hooks).
  const std::vector<std::unique_ptr<Service>>& services() const { return serviceOrder_; }
  template <class Fn>
  void forEachRoot(Fn&& fn) const {
    for (auto& r : active_->roots()) fn(*r);
    for (auto& r : persistent_->roots()) fn(*r);
  }

  // Lifecycle, driven by GameObject and Component.
  void activate(Component& c);    // the component became enabled and active
  void deactivate(Component& c);  // it stopped being either
  void wake(GameObject& object);  // awake and enable a tree that became active

 private:
  void runStarts();
  void runFixedSteps();
  // The per-frame callbacks, each with the list of components that may have it.
  enum CallbackPass { kUpdatePass, kFixedUpdatePass, kLateUpdatePass, kPasses };
  static constexpr uint16_t kPassIdleBit[kPasses] = {
      Component::kIdleUpdate, Component::kIdleFixedUpdate, Component::kIdleLateUpdate};
  // Every running, started component whose type has the pass's callback, in wake order.
  template <class Fn>
  void forEachRunning(CallbackPass pass, Fn&& fn);
  void refreshCallers();
  void forgetCaller(Component* c);
  void flushDestroyed();
  void performLoad();
  void unloadActive();
  void tearDown(GameObject& object);
  GameObject* findRootAnywhere(std::string_view name) const;

  // The slot of a service type, handed out the first time the type is named.
  static size_t nextServiceSlot();
  template <class T>
  static size_t serviceSlot() {
    static const size_t slot = nextServiceSlot();
    return slot;
  }

  // Components switched on, not yet started, since the last start pass began.
  size_t switchedOn_ = 0;
  Log log_;
  Time time_;
  Scheduler scheduler_{time_, log_};
  Random random_;
  std::unique_ptr<SettingsStore> store_;
  std::unique_ptr<SceneSource> source_;
  std::vector<Service*> services_;  // by service slot; null where a type has none here
  std::vector<std::unique_ptr<Service>> serviceOrder_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::vector<Component*> components_;  // awoken components, in wake order; null when gone
  bool componentsGone_ = false;          // components_ holds nulls to sweep out
  // For each pass, the awoken components not yet known to leave its callback empty, in wake
  // order (null when gone): a frame's passes walk these instead of every component. They are
  // made again from components_ before the next pass once a component came, went or showed an
  // empty callback, never during a pass.
  std::vector<Component*> callers_[kPasses];
  bool callersStale_ = true;
  int passesRunning_ = 0;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::string pendingLoad_;
  bool focused_ = true;
  bool tearingDown_ = false;
};

}  // namespace rp
