/*
 * Holds a scene's name, build index and owned roots; anyone may read them, but adding or taking a
 * root is left to the friends GameObject and Runtime.
 */
#pragma once
// The root objects of one loaded scene (or of the objects that survive scene loads).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rp {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  // The scene keeps ownership of these objects, and adding or taking a root may invalidate
  // iterators over the list.
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  GameObject* findRoot(std::string_view name) const;

 private:
  friend class GameObject;
  friend class Runtime;

  void addRoot(std::unique_ptr<GameObject> object, int index = -1);
  std::unique_ptr<GameObject> takeRoot(GameObject* object);
  int rootIndex(const GameObject* object) const;

  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace rp
