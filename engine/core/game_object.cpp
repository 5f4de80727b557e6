/*
 * Keeps the object tree, its cached active flags and the component lists in step. A change to the
 * tree or to an active flag first updates the stored state of the whole subtree, and then tells
 * the runtime to wake or deactivate what changed. Parents own their children and scenes own the
 * roots, so moving an object means taking its unique_ptr from one list and putting it in another.
 * Look-ups by name or path walk these same lists.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace rp {

GameObject::GameObject(Runtime& runtime, std::string name)
    : runtime_(runtime), name_(std::move(name)) {}

GameObject::~GameObject() = default;

// Out-of-range layers are pulled to the nearest end, so 40 becomes 31.
void GameObject::setLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void GameObject::setActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  // A root counts as having an active parent only once it is in a scene; before that, switching it
  // on wakes nothing.
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr;
  bool was = activeInHierarchy_;
  updateActiveInHierarchy(parentActive);
  // Under an inactive parent only the object's own flag changes, so there is nothing to wake or
  // stop.
  if (was == activeInHierarchy_) return;
  if (activeInHierarchy_) {
    runtime_.wake(*this);
  } else {
    // Switch off the components of every object that just went dark.
    std::vector<Component*> running;
    // Inactive objects must be included, because the flags of this subtree have just been cleared
    // and the search would otherwise return nothing.
    getComponentsInChildren(running, true);
    for (Component* c : running) runtime_.deactivate(*c);
  }
}

void GameObject::updateActiveInHierarchy(bool parentActive) {
  activeInHierarchy_ = parentActive && activeSelf_;
  for (auto& c : children_) c->updateActiveInHierarchy(activeInHierarchy_);
}

void GameObject::setSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->setSceneRecursive(scene);
}

GameObject* GameObject::child(size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

int GameObject::siblingIndex() const {
  if (parent_) {
    for (size_t i = 0; i < parent_->children_.size(); ++i)
      if (parent_->children_[i].get() == this) return int(i);
    return -1;
  }
  return scene_ ? scene_->rootIndex(this) : -1;
}

// The index counts positions after this object has been taken out: in A, B, C, moving A to 2
// leaves B, C and then gives B, C, A. An object without a parent must already be in a scene.
void GameObject::setSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
  if (it == list.end()) return;
  std::unique_ptr<GameObject> self = std::move(*it);
  list.erase(it);
  index = std::clamp(index, 0, int(list.size()));
  list.insert(list.begin() + index, std::move(self));
}

void GameObject::setParent(GameObject* parent, bool keepWorldPose) {
  // Moving an object below itself or its own descendant would make a cycle of owners, so it is
  // ignored.
  if (parent == parent_ || (parent && (parent == this || parent->isDescendantOf(*this)))) return;
  // The world pose has to be read before the parent changes, as it depends on the old parent.
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  std::unique_ptr<GameObject> self;
  if (parent_) {
    auto& list = parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
    self = std::move(*it);
    list.erase(it);
  } else if (scene_) {
    self = scene_->takeRoot(this);
  }
  if (!self) return;  // not placed yet: nothing owns it to move
  // An object moved to the roots joins the active scene, which need not be the one it was in.
  Scene* scene = parent ? parent->scene_ : &runtime_.activeScene();
  parent_ = parent;
  transform_.parentChanged();
  if (parent) {
    parent->children_.push_back(std::move(self));
    setSceneRecursive(scene);
  } else {
    scene->addRoot(std::move(self));
  }
  // Done before waking, so components that wake see the object in its final place.
  if (keepWorldPose) transform_.setPositionAndRotation(pos, rot);
  bool was = activeInHierarchy_;
  updateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
  if (was != activeInHierarchy_) {
    if (activeInHierarchy_) {
      runtime_.wake(*this);
    } else {
      std::vector<Component*> all;
      getComponentsInChildren(all, true);
      for (Component* c : all) runtime_.deactivate(*c);
    }
  }
}

// The child is linked, given its scene and its active flags before the wake, so its callbacks find
// a complete hierarchy.
GameObject& GameObject::addChild(std::unique_ptr<GameObject> child) {
  GameObject& ref = *child;
  ref.parent_ = this;
  ref.transform_.parentChanged();
  ref.setSceneRecursive(scene_);
  children_.push_back(std::move(child));
  ref.updateActiveInHierarchy(activeInHierarchy_);
  if (ref.activeInHierarchy_) runtime_.wake(ref);
  return ref;
}

// Empty parts are skipped, so "a//b" equals "a/b", and an empty path gives this object. Where
// siblings share a name, only the first one not destroyed is followed, without going back to try
// the others.
GameObject* GameObject::find(std::string_view relativePath) const {
  const GameObject* at = this;
  while (!relativePath.empty() && at) {
    size_t slash = relativePath.find('/');
    std::string_view part = relativePath.substr(0, slash);
    relativePath = slash == std::string_view::npos ? "" : relativePath.substr(slash + 1);
    if (part.empty()) continue;
    const GameObject* next = nullptr;
    for (auto& c : at->children_)
      if (!c->destroyed_ && c->name_ == part) {
        next = c.get();
        break;
      }
    at = next;
  }
  return const_cast<GameObject*>(at);
}

// Names are gathered from this object up to the root and joined in reverse. The length is summed
// first to allocate once: "/Root/child" needs 5 + 6 = 11.
std::string GameObject::path() const {
  std::vector<const std::string*> names;
  size_t length = 0;
  for (const GameObject* o = this; o; o = o->parent_) {
    names.push_back(&o->name_);
    length += 1 + o->name_.size();
  }
  std::string p;
  p.reserve(length);
  for (auto name = names.rbegin(); name != names.rend(); ++name) p.append("/").append(**name);
  return p;
}

bool GameObject::isDescendantOf(const GameObject& ancestor) const {
  for (const GameObject* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

// The owner must be set before the wake, since a component reaches its object and the runtime
// through it.
Component& GameObject::attach(std::unique_ptr<Component> component) {
  Component& ref = *component;
  ref.owner_ = this;
  components_.push_back(std::move(component));
  ++componentsVersion_;
  if (activeInHierarchy_) runtime_.wake(*this);
  return ref;
}

Component* GameObject::addComponent(const TypeInfo& type) { return &attach(type.create()); }

// Matches the exact type name; a base type's name does not find a derived component.
Component* GameObject::getComponent(std::string_view typeName) const {
  for (auto& c : components_)
    if (!c->destroyed() && c->type().name == typeName) return c.get();
  return nullptr;
}

// Returns how many calls succeeded, so a component that rejects the argument is not counted.
// Components added during the loop are reached too, as the size is read again each time.
int GameObject::sendMessage(std::string_view op, const CallArg& arg) {
  int handled = 0;
  // Index loop: an operation may add components to this object.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed() || !c->type().operation(op)) continue;
    if (c->call(op, arg)) ++handled;
  }
  return handled;
}

}  // namespace rp
