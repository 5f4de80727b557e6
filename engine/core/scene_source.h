#pragma once
// Where scenes and templates come from; the scene loader implements it, tests may fake it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace rp {

class GameObject;
class Runtime;

class SceneSource {
 public:
  virtual ~SceneSource() = default;
  // Scene names in build order.
  virtual const std::vector<std::string>& buildList() const = 0;
  // Builds the root objects of a scene, with fields set and references resolved, but not yet
  // placed into the runtime (no callbacks have run). Returns false and fills `error` when the
  // scene cannot load; then nothing is built.
  virtual bool buildScene(Runtime& rt, const std::string& name,
                          std::vector<std::unique_ptr<GameObject>>& roots, std::string& error) = 0;
  // Builds one template instance, not yet placed.
  virtual std::unique_ptr<GameObject> buildTemplate(Runtime& rt, const std::string& path,
                                                    std::string& error) = 0;
};

}  // namespace rp
