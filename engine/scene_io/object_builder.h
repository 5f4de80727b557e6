#pragma once
// Builds object trees from scene JSON in two passes: first every object and component (so that
// references may point forwards), then every field, in file order, template values before the
// instance's overrides. Nothing is placed into the runtime, so a failed build runs no callback.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rp {

class Component;
class GameObject;
class Runtime;
class SceneFiles;
struct FieldInfo;

class ObjectBuilder {
 public:
  ObjectBuilder(Runtime& rt, SceneFiles& files) : rt_(rt), files_(files) {}

  // Builds one root object (or template instance) described in `file`. Its fields are only
  // recorded; applyFields sets them. Null when anything was wrong (see errors()).
  std::unique_ptr<GameObject> build(const nlohmann::json& desc, const std::string& file);
  // Sets every recorded field. `roots` are the new scene's roots for "/..." references.
  bool applyFields(const std::vector<GameObject*>& roots);

  const std::vector<std::string>& errors() const { return errors_; }
  std::string errorText() const;

 private:
  struct PendingField {
    Component* component;
    const FieldInfo* field;
    nlohmann::json value;
    GameObject* base;  // root for relative references
    std::string file;  // that gave the value, for messages
  };
  struct Override {
    nlohmann::json desc;
    std::string file;
  };

  GameObject* make(const nlohmann::json& desc, const std::string& file, GameObject* fileRoot,
                   GameObject* parent, std::unique_ptr<GameObject>* own);
  GameObject* makeInstance(const nlohmann::json& desc, const std::string& file,
                           GameObject* fileRoot, GameObject* parent,
                           std::unique_ptr<GameObject>* own);
  bool buildInto(GameObject& object, const nlohmann::json& desc, const std::string& file,
                 GameObject* fileRoot);
  bool readHeader(GameObject& object, const nlohmann::json& desc, const std::string& file);
  bool readTransform(GameObject& object, const nlohmann::json& t, const std::string& where);
  bool addComponents(GameObject& object, const nlohmann::json& list, const std::string& file,
                     GameObject* fileRoot);
  bool recordFields(Component& c, const nlohmann::json& fields, const std::string& file,
                    GameObject* base);
  bool applyOverride(GameObject& instance, const nlohmann::json& o, const std::string& file,
                     GameObject* fileRoot);
  bool fail(const std::string& message);
  // "file: /path/of/object", for messages.
  static std::string where(const std::string& file, const GameObject& object);

  // Deeper trees of objects, templates included, are refused rather than built.
  static constexpr int kMostNesting = 100;

  Runtime& rt_;
  SceneFiles& files_;
  std::vector<PendingField> pending_;
  std::vector<std::string> errors_;
  std::vector<std::string> instanceStack_;  // template paths being built, to catch cycles
  int depth_ = 0;  // objects being built, one inside the other
};

}  // namespace rp
