#pragma once
// Builds Bullet shapes from a collider's description at the object's scale.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/collider.h"

namespace rp::physics_detail {

struct BuiltShape {
  // A triangle mesh shape points into these; they are declared first so that they outlive it.
  std::vector<btScalar> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::vector<std::unique_ptr<btCollisionShape>> parts;  // the children of a compound shape
  std::unique_ptr<btCollisionShape> shape;
  float thickness = 0;  // the smallest half extent, for substepping

  // Marks the shape and its parts as this collider's, for the per-collider layer filter.
  void tag(void* owner) {
    shape->setUserPointer(owner);
    for (auto& p : parts) p->setUserPointer(owner);
  }

  // Releases the shape before the data it points into.
  void reset() {
    shape.reset();
    parts.clear();
    mesh.reset();
    meshVertices.clear();
    meshIndices.clear();
  }
};

// `convexOnly`: a mesh becomes its convex hull (rigid bodies cannot carry triangle meshes).
// Returns false with a message when the description makes no shape.
bool buildShape(const ShapeDesc& desc, Vec3 scale, bool convexOnly, BuiltShape& out,
                std::string& error);

}  // namespace rp::physics_detail
