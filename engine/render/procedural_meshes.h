#pragma once
// The game's meshes built from code, by name, so a scene needs no model files:
//   box        1 x 1 x 1, centred            sphere    diameter 1
//   cylinder   diameter 1, height 1 (y)      cone      base diameter 1 at y 0, tip at y 1
//   capsule    diameter 1, height 2 (y)      torus     ring of diameter 1 standing in the
//                                                      x-y plane (a checkpoint ring), tube 0.16
//   plane      10 x 10 grid in x-z, facing up, uvs 0 to 1 across it
//   boat       a kayak hull, bow toward +z, 3.2 long, deck at about y 0.25
//   paddle     a shaft along x with a blade at each end, 2.4 long
//   rower      a seated paddler, hips at the origin, facing +z
//   tree       a conifer standing on the origin, about 5 tall
//   rock       a rough boulder about 1 across
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/mesh_data.h"

namespace rp {

// False when no procedural mesh has that name.
bool buildProceduralMesh(std::string_view name, MeshData& out);
const std::vector<std::string>& proceduralMeshNames();

// Building blocks shared by the model builders.
namespace meshes {
MeshData box();
MeshData sphere(int slices = 24, int stacks = 14);
MeshData cylinder(int slices = 20);
MeshData cone(int slices = 20);
MeshData capsule(int slices = 20);
MeshData torus(int rings = 28, int sides = 9);
MeshData planeGrid(int cells = 10);
MeshData boatHull();
MeshData paddle();
MeshData rower();
MeshData tree();
MeshData rock();
// Makes the winding agree with the normals' side for a closed surface (positive volume).
void orientOutward(MeshData& mesh);
}  // namespace meshes

}  // namespace rp
