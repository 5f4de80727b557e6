#pragma once
// Colliders from vertex data written in the scene. A static MeshCollider keeps its triangles
// (rocks, shores); on a rigid body, or with `convex` set, it collides as the convex hull of its
// vertices, which is what Bullet can simulate. BankCollider builds a bank wall from a line of
// points along the water's edge, which is how most banks are laid out.
#include <vector>

#include "engine/physics/collider.h"

namespace rp {

class MeshCollider : public Collider {
  RP_COMPONENT(MeshCollider)

 public:
  std::vector<Vec3> vertices;
  std::vector<int> triangles;  // three indices into `vertices` per triangle
  bool convex = false;

  void describe(ShapeDesc& out) const override;
  ShapeKey shapeKey() const override;
  bool validate(std::string& error) const override;
};

// A vertical wall along `points` (in order, in the object's own axes), from `depth` below the
// line to `height` above it and `thickness` across, centred on the line. The wall is a row of
// boxes rather than triangles: boats slide along box faces without catching on the seams that a
// triangle strip has, and a fast boat cannot slip through a wall with thickness.
class BankCollider : public Collider {
  RP_COMPONENT(BankCollider)

 public:
  std::vector<Vec3> points;
  float height = 2;
  float depth = 1;
  float thickness = 0.5f;

  void describe(ShapeDesc& out) const override;
  ShapeKey shapeKey() const override;
  bool validate(std::string& error) const override;
};

}  // namespace rp
