#pragma once
// Wavefront OBJ models a designer adds under the content folder: positions, texture coordinates,
// normals and polygon faces (fanned into triangles), negative indices included; groups,
// materials and smoothing lines are ignored. OBJ files are right-handed with +z toward the
// viewer, so z is mirrored into the game's +z-forward axes on the way in.
#include <string>
#include <string_view>

#include "engine/render/mesh_data.h"

namespace rp {

// False with "line N: ..." in `error` for a malformed file; `out` is left empty then.
bool parseObj(std::string_view text, MeshData& out, std::string& error);
bool loadObjFile(const std::string& path, MeshData& out, std::string& error);

}  // namespace rp
