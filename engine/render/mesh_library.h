#pragma once
// Meshes by the names scenes give them: a procedural mesh ("boat", "tree", ...) or an OBJ file
// under the content folder ("models/bridge.obj"). Each is built and uploaded once. A name that
// cannot be served is reported once in the log and drawn as a box, so a typo shows on screen
// instead of stopping the level.
#include <map>
#include <memory>
#include <string>

#include "engine/render/gpu_mesh.h"

namespace rp {

class Log;

class MeshLibrary {
 public:
  MeshLibrary(Log& log, std::string contentDir) : log_(log), contentDir_(std::move(contentDir)) {}

  const GpuMesh& get(const std::string& name);
  void setContentDir(std::string dir) { contentDir_ = std::move(dir); }

 private:
  Log& log_;
  std::string contentDir_;
  std::map<std::string, std::unique_ptr<GpuMesh>, std::less<>> meshes_;
};

// The CPU mesh for a name (shared with tests); false with the reason, and a box in `out`.
bool buildNamedMesh(const std::string& name, const std::string& contentDir, MeshData& out,
                    std::string& error);

}  // namespace rp
