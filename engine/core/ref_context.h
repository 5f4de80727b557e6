#pragma once
// How reference values ({"ref": "/path"}, optionally with "component") turn into live objects:
// the scene loader resolves them within the file being loaded, scenarios against the running
// scene.
#include <string>

#include <nlohmann/json.hpp>

namespace rp {

class GameObject;

class RefContext {
 public:
  virtual ~RefContext() = default;
  // The object a reference names; sets `error` and returns null when it names nothing. A JSON
  // null is a valid empty reference (returns null with no error).
  virtual GameObject* resolve(const nlohmann::json& ref, std::string& error) = 0;
  // Checks a template path so that a missing template is reported at load, not at spawn.
  virtual bool templateExists(const std::string& /*path*/, std::string& /*error*/) { return true; }
};

}  // namespace rp
