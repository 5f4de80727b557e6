#pragma once
// A scene object: name, tag, layer, active flag, transform, components and ordered children.
// Objects own their children; a scene owns its root objects.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/call_arg.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace rp {

class Scene;
class Runtime;
struct TypeInfo;

class GameObject {
 public:
  GameObject(Runtime& runtime, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Runtime& runtime() const { return runtime_; }
  Scene* scene() const { return scene_; }

  // Activation: an object is active in the hierarchy when it and all its parents are active.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* child(size_t index) const;
  size_t childCount() const { return children_.size(); }
  int siblingIndex() const;
  void setSiblingIndex(int index);
  // Moves this object below `parent` (null: to the scene's roots), keeping its world pose when
  // asked to.
  void setParent(GameObject* parent, bool keepWorldPose = true);
  // Adds a new child at the end, keeping its local pose; wakes it when this object is active.
  GameObject& addChild(std::unique_ptr<GameObject> child);
  // Finds a descendant by a relative path such as "Controller Buttons/rightpaddle"; inactive
  // objects are found too, because panels start hidden.
  GameObject* find(std::string_view relativePath) const;
  std::string path() const;  // "/HudCanvas/Controller Buttons/rightpaddle"
  bool isDescendantOf(const GameObject& ancestor) const;

  // Components.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    return static_cast<T&>(attach(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component& attach(std::unique_ptr<Component> component);
  Component* addComponent(const TypeInfo& type);
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
    return nullptr;
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  Component* getComponent(std::string_view typeName) const;
  // Grows whenever a component is added, destroyed or taken away, so that one found here once
  // may be kept until the list changes.
  uint32_t componentsVersion() const { return componentsVersion_; }

  // Runs an operation by name on every component of this object that has it.
  int sendMessage(std::string_view op, const CallArg& arg = {});

  bool destroyed() const { return destroyed_; }

 private:
  friend class Runtime;
  friend class Scene;

  void updateActiveInHierarchy(bool parentActive);
  void setSceneRecursive(Scene* scene);

  Runtime& runtime_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // becomes true when placed into a scene
  bool destroyed_ = false;
  Transform transform_{*this};
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  uint32_t componentsVersion_ = 0;
};

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* t = getComponent<T>()) return t;
  for (auto& c : children_)
    if (auto* t = c->getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void GameObject::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
  for (auto& c : children_) c->getComponentsInChildren(out, includeInactive);
}

}  // namespace rp
