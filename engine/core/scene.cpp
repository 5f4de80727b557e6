/*
 * Keeps a scene's root objects in a list whose order counts: insertion, removal and lookup all go
 * through it, and ownership moves in and out with the unique_ptr.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace rp {

// Defined here because deleting the roots needs the complete GameObject type.
Scene::~Scene() = default;

GameObject* Scene::findRoot(std::string_view name) const {
  for (auto& r : roots_)
    if (!r->destroyed() && r->name() == name) return r.get();
  return nullptr;
}

void Scene::addRoot(std::unique_ptr<GameObject> object, int index) {
  object->setSceneRecursive(this);
  // With three roots, index 2 inserts before the last, while 3 or -1 appends.
  if (index < 0 || index >= int(roots_.size())) {
    roots_.push_back(std::move(object));
  } else {
    roots_.insert(roots_.begin() + index, std::move(object));
  }
}

std::unique_ptr<GameObject> Scene::takeRoot(GameObject* object) {
  auto it = std::find_if(roots_.begin(), roots_.end(),
                         [&](const auto& r) { return r.get() == object; });
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<GameObject> out = std::move(*it);
  roots_.erase(it);
  return out;
}

int Scene::rootIndex(const GameObject* object) const {
  for (size_t i = 0; i < roots_.size(); ++i)
    if (roots_[i].get() == object) return int(i);
  return -1;
}

}  // namespace rp
