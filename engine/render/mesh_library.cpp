/*
 * Turns mesh names into GPU meshes, building each on first request and keeping it in a map.
 * buildNamedMesh picks the OBJ loader or a procedural builder by the name's ending.
 */
#include "engine/render/mesh_library.h"

#include "engine/core/log.h"
#include "engine/render/obj_loader.h"
#include "engine/render/procedural_meshes.h"
#include "engine/core/content_path.h"

namespace rp {

bool buildNamedMesh(const std::string& name, const std::string& contentDir, MeshData& out,
                    std::string& error) {
  if (name.ends_with(".obj")) {
    // A refused path never reaches the loader; either failure falls through to the box with
    // `error` filled in.
    if (checkContentPath(name, error) && loadObjFile(contentDir + "/" + name, out, error)) return true;
  } else if (buildProceduralMesh(name, out)) {
    return true;
  } else {
    error = "no mesh is called \"" + name + "\" (procedural meshes: ";
    const auto& names = proceduralMeshNames();
    for (size_t i = 0; i < names.size(); ++i) error += (i ? ", " : "") + names[i];
    error += "; model files end in .obj)";
  }
  out = meshes::box();
  return false;
}

const GpuMesh& MeshLibrary::get(const std::string& name) {
  if (auto it = meshes_.find(name); it != meshes_.end()) return *it->second;
  MeshData data;
  std::string error;
  if (!buildNamedMesh(name.empty() ? "box" : name, contentDir_, data, error))
    log_.warn("mesh: " + error + "; drawing a box instead");
  // The fallback box is stored under the failed name too, which is why the warning comes once.
  auto& slot = meshes_[name];
  slot = std::make_unique<GpuMesh>(data);
  return *slot;
}

}  // namespace rp
