/*
 * Turns a collider description and a scale into a Bullet shape, picking a builder by kind and, for
 * meshes and walls, by whether the result must be convex. Triangle meshes and compounds point into
 * buffers and child shapes held by the same BuiltShape, so those must outlive the shape. Sizes use
 * the absolute scale, while vertices and part centres keep its sign, so a negative scale mirrors
 * them. Thickness is measured last, on the finished shape.
 */
#include "engine/physics/shape_factory.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_math.h"

namespace rp::physics_detail {
namespace {

// Floor for half extents and radii, so a zero size or scale still yields a shape with some volume.
constexpr float kMinExtent = 1e-3f;
// Bullet keeps a collision margin around convex shapes; boxes hold theirs inside, so it must
// stay well below their half extents.
constexpr float kMaxMargin = 0.04f;

std::unique_ptr<btCollisionShape> makeBox(const ShapeDesc& d, Vec3 scale) {
  Vec3 half = glm::max(glm::abs(d.size * scale) * 0.5f, Vec3(kMinExtent));
  auto box = std::make_unique<btBoxShape>(toBt(half));
  float smallest = std::min({half.x, half.y, half.z});
  // A smallest half extent of 0.1 gives a margin of 0.02; from 0.2 upwards the cap holds.
  box->setMargin(std::min(kMaxMargin, 0.2f * smallest));
  return box;
}

std::unique_ptr<btCollisionShape> makeSphere(const ShapeDesc& d, Vec3 scale) {
  Vec3 s = glm::abs(scale);
  // A Bullet sphere has one radius, so the largest axis scale decides: radius 0.5 at scale (1, 2,
  // 3) becomes 1.5.
  float r = std::max(std::abs(d.radius) * std::max({s.x, s.y, s.z}), kMinExtent);
  return std::make_unique<btSphereShape>(r);
}

std::unique_ptr<btCollisionShape> makeCapsule(const ShapeDesc& d, Vec3 scale) {
  Vec3 s = glm::abs(scale);
  int axis = std::clamp(d.direction, 0, 2);
  float across = axis == 0   ? std::max(s.y, s.z)
                 : axis == 1 ? std::max(s.x, s.z)
                             : std::max(s.x, s.y);
  float r = std::max(std::abs(d.radius) * across, kMinExtent);
  // The described height includes both caps, while Bullet wants only the part between their
  // centres: height 2 with radius 0.5 leaves 1. A height below the diameter leaves 0, which is a
  // sphere.
  float cylinder = std::max(0.f, std::abs(d.height) * s[axis] - 2 * r);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
  return std::make_unique<btCapsuleShape>(r, cylinder);
}

std::unique_ptr<btCollisionShape> makeHull(const ShapeDesc& d, Vec3 scale) {
  auto hull = std::make_unique<btConvexHullShape>();
  // Passing false puts off the bounds update, done once after the loop instead of for every point.
  for (const Vec3& v : d.vertices) hull->addPoint(toBt(v * scale), false);
  hull->recalcLocalAabb();
  hull->optimizeConvexHull();
  hull->setMargin(0.01f);
  return hull;
}

void makeTriangles(const ShapeDesc& d, Vec3 scale, BuiltShape& out) {
  out.meshVertices.reserve(d.vertices.size() * 3);
  for (const Vec3& v : d.vertices) {
    Vec3 p = v * scale;
    out.meshVertices.insert(out.meshVertices.end(), {p.x, p.y, p.z});
  }
  out.meshIndices = d.triangles;
  // Takes raw pointers into the two vectors, so both must be filled first and not resized while
  // the shape lives.
  out.mesh = std::make_unique<btTriangleIndexVertexArray>(
      int(out.meshIndices.size() / 3), out.meshIndices.data(), int(3 * sizeof(int)),
      int(d.vertices.size()), out.meshVertices.data(), int(3 * sizeof(btScalar)));
  out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
}

// The corners of every box, for a hull.
ShapeDesc cornersOf(const ShapeDesc& d) {
  ShapeDesc hull;
  hull.kind = ShapeKind::Mesh;
  hull.convex = true;
  for (const ShapeDesc::Part& p : d.parts)
    for (int i = 0; i < 8; ++i) {
      // The three low bits of i pick the signs: i = 5 gives (1, -1, 1).
      Vec3 corner = p.size * 0.5f * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
      hull.vertices.push_back(p.center + p.rotation * corner);
    }
  return hull;
}

void makeBoxes(const ShapeDesc& d, Vec3 scale, BuiltShape& out) {
  // Only compounds of more than four parts get a bounding-volume tree over their children.
  auto compound = std::make_unique<btCompoundShape>(d.parts.size() > 4, int(d.parts.size()));
  for (const ShapeDesc::Part& p : d.parts) {
    ShapeDesc box;
    box.size = p.size * glm::abs(scale);
    // The size is already scaled, hence the unit scale here.
    out.parts.push_back(makeBox(box, Vec3(1)));
    Pose at{p.center * scale, p.rotation};
    // The compound does not own its children; out.parts does, in the same order as the child
    // indices.
    compound->addChildShape(toBt(at), out.parts.back().get());
  }
  out.shape = std::move(compound);
}

// Uses the bounds of the whole shape, so a compound reports the extent of all its parts together,
// not of its thinnest one.
float smallestHalfExtent(const btCollisionShape& shape) {
  btVector3 lo, hi;
  shape.getAabb(btTransform::getIdentity(), lo, hi);
  btVector3 half = (hi - lo) * 0.5f;
  return std::max(kMinExtent, std::min({half.x(), half.y(), half.z()}));
}

}  // namespace

bool buildShape(const ShapeDesc& desc, Vec3 scale, bool convexOnly, BuiltShape& out,
                std::string& error) {
  switch (desc.kind) {
    case ShapeKind::Box:
      out.shape = makeBox(desc, scale);
      break;
    case ShapeKind::Sphere:
      out.shape = makeSphere(desc, scale);
      break;
    case ShapeKind::Capsule:
      out.shape = makeCapsule(desc, scale);
      break;
    case ShapeKind::Mesh:
      if (desc.vertices.empty()) return error = "vertices: the list is empty", false;
      if (desc.convex || convexOnly) {
        out.shape = makeHull(desc, scale);
      } else {
        makeTriangles(desc, scale, out);
      }
      break;
    case ShapeKind::Boxes:
      if (desc.parts.empty()) return error = "the wall has no segments", false;
      if (convexOnly) {
        out.shape = makeHull(cornersOf(desc), scale);
      } else {
        makeBoxes(desc, scale, out);
      }
      break;
  }
  // Reads the shape just built, so a case that makes none has to return before this.
  out.thickness = smallestHalfExtent(*out.shape);
  return true;
}

}  // namespace rp::physics_detail
