/*
 * Drives the game frame by frame and carries each object from placement through awake, enable and
 * start to its final teardown. Scenes own the objects, objects own their components, and
 * components_ holds plain pointers to the awoken ones in wake order. An entry is nulled when its
 * component goes and swept out only at the end of the frame, so index loops stay valid while game
 * code runs inside them. Destroying an object or asking for a scene only marks and queues;
 * flushDestroyed() and performLoad() do the work after the frame's passes. Game code can re-enter
 * from nearly every hook, which is why flags are set before the hook they guard is called.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <atomic>

#include "engine/core/reflect.h"

namespace rp {

// Both scenes exist from the start, so objects can be placed and looked up before any load. The -1
// marks a scene outside the build list.
Runtime::Runtime(std::unique_ptr<SettingsStore> store)
    : store_(store ? std::move(store) : SettingsStore::inMemory()),
      active_(std::make_unique<Scene>("", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

Runtime::~Runtime() {
  // Components hear onDisable and onDestroy while the services they talk to still exist.
  tearingDown_ = true;
  // The active scene goes first, so its onDestroy hooks can still reach the surviving objects.
  unloadActive();
  for (auto& r : persistent_->roots_) tearDown(*r);
  persistent_->roots_.clear();
  // Committed after both teardowns, to include settings written by onDisable and onDestroy.
  store_->commit();
  serviceOrder_.clear();
}

// The counter is shared by all runtimes in the process, so a service type has the same slot in
// each of them. A runtime lacking some type therefore has a null gap in services_.
size_t Runtime::nextServiceSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

// Needs a non-null store: the constructor puts an in-memory one in place of null, but this does
// not, and frame() uses store_ unchecked.
void Runtime::replaceStore(std::unique_ptr<SettingsStore> store) {
  store_->commit();
  store_ = std::move(store);
}

// ---- the frame ----

void Runtime::frame(float realDelta) {
  time_.beginFrame(realDelta);
  // Index loops over the services: a hook may run game code (a button's call) that starts
  // another service, which would move the list under an iterator.
  for (size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->beginFrame();
  // Components switched on since the last frame start here, ahead of their first fixedUpdate().
  runStarts();
  runFixedSteps();
  // A second pass, for components that the fixed steps switched on: they start before this frame's
  // update().
  runStarts();
  forEachRunning(kUpdatePass, [](Component& c) { c.update(); });
  scheduler_.runDue();
  forEachRunning(kLateUpdatePass, [](Component& c) { c.lateUpdate(); });
  for (size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->endFrame();
  // Destruction comes before the load, so a scene requested from an onDestroy() here is still
  // loaded in this frame.
  flushDestroyed();
  if (!pendingLoad_.empty()) performLoad();
  store_->commit();
  // Forget components that are gone, keeping wake order.
  if (componentsGone_) {
    componentsGone_ = false;
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr),
                      components_.end());
  }
}

void Runtime::runStarts() {
  // Most frames nothing was switched on, and the pass over every component is skipped.
  if (switchedOn_ == 0) return;
  // Reset before the loop, so that whatever start() switches on is counted afresh. If the
  // component at index 5 enables one at index 2, the loop has passed it, but the count is now 1
  // and the next runStarts() finds it. One appended at the end is reached in this same pass, as
  // the size is read again each turn.
  switchedOn_ = 0;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->running_ && !c->started_) {
      // Set before the call, so a start() that switches its own component off and on again is not
      // counted as needing another start.
      c->started_ = true;
      c->start();
    }
  }
}

template <class Fn>
void Runtime::forEachRunning(CallbackPass pass, Fn&& fn) {
  // A pass begun inside another one uses the lists as they are; remaking them would move entries
  // under the outer loop.
  if (callersStale_ && passesRunning_ == 0) refreshCallers();
  // Counts the pass for as long as it is in scope, so the count also drops if a callback throws.
  struct Running {
    int& count;
    explicit Running(int& c) : count(++c) {}
    ~Running() { --count; }
  } running(passesRunning_);
  const uint16_t idleBit = kPassIdleBit[pass];
  const std::vector<Component*>& list = callers_[pass];
  // Components woken during this pass wait for the next frame.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    // The lists also hold components that are disabled or not started yet, so the state is checked
    // at the moment of the call.
    if (!c || !c->running_ || !c->started_ || c->idle(idleBit)) continue;
    fn(*c);
    // The base callback marks its type's empty one: the lists are made again without it. The
    // entry is read again, as the call may have unloaded the scene and the component with it.
    if (list[i] && list[i]->idle(idleBit)) callersStale_ = true;
  }
}

void Runtime::refreshCallers() {
  callersStale_ = false;
  for (int pass = 0; pass < kPasses; ++pass) {
    std::vector<Component*>& list = callers_[pass];
    list.clear();
    // Disabled components are listed too, so switching one on or off does not make the lists
    // stale.
    for (Component* c : components_)
      if (c && !c->idle(kPassIdleBit[pass])) list.push_back(c);
  }
}

void Runtime::forgetCaller(Component* c) {
  callersStale_ = true;
  // Between passes stale lists are only made again, never read; a pass under way must not
  // meet the component once it is gone.
  if (passesRunning_ == 0) return;
  // Nulls the entry instead of erasing it, to keep the indices of a running pass. Every list is
  // searched, since passes over different lists can be nested.
  for (auto& list : callers_)
    for (Component*& entry : list)
      if (entry == c) entry = nullptr;
}

void Runtime::runFixedSteps() {
  // A frame may hold no step or several. No starts run between them, so a component woken in the
  // first step gets no fixedUpdate() in the second.
  while (time_.takeFixedStep()) {
    time_.setInFixedStep(true);
    forEachRunning(kFixedUpdatePass, [](Component& c) { c.fixedUpdate(); });
    for (size_t i = 0; i < serviceOrder_.size(); ++i)
      serviceOrder_[i]->physicsStep(time_.fixedStep());
    time_.setInFixedStep(false);
  }
}

void Runtime::setFocus(bool focused) {
  if (focused_ == focused) return;
  focused_ = focused;
  // The count is taken once, so components woken by a focus handler are not told of this change.
  for (size_t i = 0, n = components_.size(); i < n; ++i) {
    Component* c = components_[i];
    if (c && c->running_ && c->started_) c->onApplicationFocus(focused);
  }
  // Comes after the handlers, so what they save on losing focus is written too.
  if (!focused) store_->commit();
}

// ---- lifecycle ----

void Runtime::wake(GameObject& root) {
  if (!root.activeInHierarchy_ || root.destroyed_) return;
  std::vector<GameObject*> objects;
  auto collect = [&](auto& self, GameObject& o) -> void {
    if (!o.activeInHierarchy_ || o.destroyed_) return;
    objects.push_back(&o);
    for (auto& c : o.children_) self(self, *c);
  };
  // The tree is listed parents first before any hook runs, because awake() may add children and
  // change the lists being walked.
  collect(collect, root);
  // Awake the whole tree first, so that onEnable may look at any sibling.
  for (GameObject* o : objects) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      // Checked again for each component: an earlier awake() may have switched the object off, and
      // its remaining components then wait for a later wake().
      if (c->awoken_ || c->destroyed_ || !o->activeInHierarchy_) continue;
      // Set before awake(), so a nested wake() of the same tree does not run it twice.
      c->awoken_ = true;
      components_.push_back(c);
      callersStale_ = true;
      c->awake();
    }
  }
  for (GameObject* o : objects) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->awoken_ && c->enabled_ && o->activeInHierarchy_) activate(*c);
    }
  }
}

void Runtime::activate(Component& c) {
  if (c.running_ || c.destroyed_ || !c.enabled_ || !c.owner_->activeInHierarchy_) return;
  c.running_ = true;
  // Only a first switch-on needs a start pass; enabling a started component again does not count.
  if (!c.started_) ++switchedOn_;
  c.onEnable();
}

void Runtime::deactivate(Component& c) {
  if (!c.running_) return;
  // Cleared first, so a nested deactivate() from onDisable() returns at once.
  c.running_ = false;
  // Switching a component off cancels its delayed calls and stops its routines.
  scheduler_.cancelInvoke(c, "");
  scheduler_.stop(c, "");
  c.onDisable();
}

// ---- objects ----

GameObject& Runtime::createObject(std::string name, GameObject* parent) {
  return place(std::make_unique<GameObject>(*this, std::move(name)), parent);
}

GameObject& Runtime::place(std::unique_ptr<GameObject> root, GameObject* parent) {
  GameObject& ref = *root;
  if (parent) {
    ref.parent_ = parent;
    ref.transform_.parentChanged();
    ref.setSceneRecursive(parent->scene_);
    parent->children_.push_back(std::move(root));
    ref.updateActiveInHierarchy(parent->activeInHierarchy_);
  } else {
    active_->addRoot(std::move(root));
    ref.updateActiveInHierarchy(true);
  }
  // Comes last, so awake() already sees the parent, the scene and the active state. Below an
  // inactive parent it does nothing.
  wake(ref);
  return ref;
}

GameObject* Runtime::instantiate(const std::string& templatePath, Vec3 position, Quat rotation,
                                 GameObject* parent) {
  if (!source_) {
    log_.error("cannot instantiate \"" + templatePath + "\": no scene source");
    return nullptr;
  }
  std::string error;
  std::unique_ptr<GameObject> root = source_->buildTemplate(*this, templatePath, error);
  if (!root) {
    log_.error(error);
    return nullptr;
  }
  // Set before placing, so awake() sees the final values. They are local, thus relative to the
  // parent when one is given.
  root->transform().setLocalPosition(position);
  root->transform().setLocalRotation(rotation);
  return &place(std::move(root), parent);
}

void Runtime::destroy(GameObject& object) {
  if (object.destroyed_) return;
  auto mark = [](auto& self, GameObject& o) -> void {
    // The whole subtree is marked at once, so tag lookups and wake() skip it from now on, though
    // the memory stays until flushDestroyed().
    o.destroyed_ = true;
    for (auto& c : o.children_) self(self, *c);
  };
  mark(mark, object);
  destroyQueue_.push_back(&object);
}

void Runtime::destroy(Component& component) {
  if (component.destroyed_) return;
  // The component keeps running_ until the flush, so later passes of this frame still call it.
  component.destroyed_ = true;
  ++component.owner_->componentsVersion_;
  componentDestroyQueue_.push_back(&component);
}

void Runtime::tearDown(GameObject& object) {
  std::vector<Component*> all;
  auto collect = [&](auto& self, GameObject& o) -> void {
    for (auto& c : o.components_) all.push_back(c.get());
    for (auto& c : o.children_) self(self, *c);
  };
  collect(collect, object);
  // All components are disabled before the first onDestroy(), and nothing is freed here: the
  // caller drops the owning pointer afterwards.
  for (Component* c : all) deactivate(*c);
  for (Component* c : all) {
    if (c->awoken_) c->onDestroy();
    c->destroyed_ = true;
    ++c->owner_->componentsVersion_;
    // deactivate() has cancelled once already; this catches what onDisable() or onDestroy()
    // scheduled since.
    scheduler_.cancelInvoke(*c, "");
    scheduler_.stop(*c, "");
    auto it = std::find(components_.begin(), components_.end(), c);
    if (it != components_.end()) {
      *it = nullptr;
      componentsGone_ = true;
      forgetCaller(c);
    }
  }
}

void Runtime::flushDestroyed() {
  // onDestroy() may destroy more, so this repeats until both queues stay empty. Each round swaps
  // its queue into a local list, leaving the member free to grow meanwhile.
  while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
    std::vector<Component*> comps;
    comps.swap(componentDestroyQueue_);
    for (Component* c : comps) {
      GameObject& o = *c->owner_;
      if (o.destroyed_) continue;  // goes with its object below
      deactivate(*c);
      if (c->awoken_) c->onDestroy();
      auto it = std::find(components_.begin(), components_.end(), c);
      if (it != components_.end()) {
        *it = nullptr;
        componentsGone_ = true;
        forgetCaller(c);
      }
      auto& list = o.components_;
      list.erase(std::remove_if(list.begin(), list.end(),
                                [&](const auto& p) { return p.get() == c; }),
                 list.end());
      ++o.componentsVersion_;
    }
    std::vector<GameObject*> objects;
    objects.swap(destroyQueue_);
    // Only the topmost of the destroyed objects: their descendants go with them.
    std::vector<GameObject*> tops;
    // If a child is destroyed and then its parent, both are queued; the child is dropped here
    // because its parent is marked, and only the parent is torn down.
    for (GameObject* o : objects)
      if (!o->parent_ || !o->parent_->destroyed_) tops.push_back(o);
    // Every tree is torn down before any is freed, so one tree's onDestroy() can still look at
    // another.
    for (GameObject* o : tops) tearDown(*o);
    for (GameObject* o : tops) {
      if (o->parent_) {
        auto& list = o->parent_->children_;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const auto& p) { return p.get() == o; }),
                   list.end());
      } else if (o->scene_) {
        o->scene_->takeRoot(o).reset();
      }
    }
  }
}

// Moves the whole tree from its root, even when called on a child. A root not yet in a scene is
// left where it is.
void Runtime::dontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->parent_) root = root->parent_;
  if (root->scene_ == persistent_.get()) return;
  std::unique_ptr<GameObject> owned = root->scene_ ? root->scene_->takeRoot(root) : nullptr;
  if (owned) persistent_->addRoot(std::move(owned));
}

// ---- scenes ----

int Runtime::buildIndexOf(std::string_view name) const {
  if (!source_) return -1;
  const auto& list = source_->buildList();
  auto it = std::find(list.begin(), list.end(), name);
  return it == list.end() ? -1 : int(it - list.begin());
}

bool Runtime::loadScene(std::string_view name) {
  if (buildIndexOf(name) < 0) {
    log_.error("no scene named \"" + std::string(name) + "\" in the build list");
    return false;
  }
  // One request is kept at a time, so the last one in a frame wins.
  pendingLoad_ = std::string(name);
  return true;
}

bool Runtime::loadScene(int buildIndex) {
  if (!source_ || buildIndex < 0 || buildIndex >= int(source_->buildList().size())) {
    log_.error("no scene at build index " + std::to_string(buildIndex));
    return false;
  }
  pendingLoad_ = source_->buildList()[size_t(buildIndex)];
  return true;
}

bool Runtime::loadSceneNow(std::string_view name) {
  if (!loadScene(name)) return false;
  performLoad();
  return active_->name() == name;
}

void Runtime::performLoad() {
  // Taken out before anything runs: a failed build is not retried every frame, and a load
  // requested by the new scene's awake() is kept for later.
  std::string name = std::move(pendingLoad_);
  pendingLoad_.clear();
  std::vector<std::unique_ptr<GameObject>> roots;
  std::string error;
  // Build first: a scene that fails to load leaves the running one as it is.
  if (!source_->buildScene(*this, name, roots, error)) {
    log_.error("scene \"" + name + "\" not loaded: " + error);
    return;
  }
  store_->commit();
  unloadActive();
  active_ = std::make_unique<Scene>(name, buildIndexOf(name));
  std::vector<GameObject*> placed;
  for (auto& r : roots) {
    GameObject& o = *r;
    active_->addRoot(std::move(r));
    o.updateActiveInHierarchy(true);
    placed.push_back(&o);
  }
  // Waking waits until all roots are in place, so awake() can find any object of the scene.
  // start() follows in the next start pass, after sceneLoaded().
  for (GameObject* o : placed) wake(*o);
  for (size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->sceneLoaded();
}

void Runtime::unloadActive() {
  for (size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->sceneUnloading();
  for (auto& r : active_->roots_) {
    auto mark = [](auto& self, GameObject& o) -> void {
      o.destroyed_ = true;
      for (auto& c : o.children_) self(self, *c);
    };
    // All trees are marked before the first teardown, so onDestroy() does not find doomed objects
    // by tag.
    mark(mark, *r);
  }
  for (auto& r : active_->roots_) tearDown(*r);
  active_->roots_.clear();
  // Anything queued for destruction in the old scene is gone already.
  destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(),
                                     [&](GameObject* o) { return o->scene_ != persistent_.get(); }),
                      destroyQueue_.end());
  componentDestroyQueue_.erase(
      std::remove_if(componentDestroyQueue_.begin(), componentDestroyQueue_.end(),
                     [&](Component* c) { return c->owner_->scene_ != persistent_.get(); }),
      componentDestroyQueue_.end());
}

// ---- lookups ----

GameObject* Runtime::findRootAnywhere(std::string_view name) const {
  // The active scene wins when both scenes have a root of this name.
  if (GameObject* r = active_->findRoot(name)) return r;
  return persistent_->findRoot(name);
}

GameObject* Runtime::find(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  // For "/HudCanvas/RaceButton" the leading slash is gone and slash is 9, so the root is
  // "HudCanvas" and "RaceButton" is searched below it.
  GameObject* root = findRootAnywhere(path.substr(0, slash));
  if (!root || slash == std::string_view::npos) return root;
  return root->find(path.substr(slash + 1));
}

GameObject* Runtime::findWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  auto visit = [&](auto& self, GameObject& o) -> void {
    // An inactive object hides its whole subtree. Once something is found, the remaining roots
    // return here at once, as forEachRoot() cannot stop early.
    if (found || !o.activeInHierarchy_ || o.destroyed_) return;
    if (o.tag_ == tag) {
      found = &o;
      return;
    }
    for (auto& c : o.children_) self(self, *c);
  };
  forEachRoot([&](GameObject& r) { visit(visit, r); });
  return found;
}

std::vector<GameObject*> Runtime::findObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  auto visit = [&](auto& self, GameObject& o) -> void {
    if (!o.activeInHierarchy_ || o.destroyed_) return;
    if (o.tag_ == tag) out.push_back(&o);
    for (auto& c : o.children_) self(self, *c);
  };
  forEachRoot([&](GameObject& r) { visit(visit, r); });
  return out;
}

// Matches the exact registered name, so a derived type is not found under its base's name, unlike
// findObjectOfType(). The first in wake order wins.
Component* Runtime::findComponent(std::string_view typeName) const {
  for (Component* c : components_)
    if (c && c->running_ && c->type().name == typeName) return c;
  return nullptr;
}

}  // namespace rp
