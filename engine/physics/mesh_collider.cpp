/*
 * Turns vertex lists and point lines from the scene into shape descriptions. For both colliders,
 * validate checks the data, describe copies or derives the geometry, and shapeKey gives a small
 * value to compare for edits. The keys hold list sizes and scalars but not the elements, so moving
 * a vertex or point in place changes the key only through markShapeChanged.
 */
#include "engine/physics/mesh_collider.h"

namespace rp {

RP_REGISTER(MeshCollider)
void MeshCollider::reflect(Reflect<MeshCollider>& r) {
  reflectCommon(r);
  r.field("vertices", &MeshCollider::vertices)
      .field("triangles", &MeshCollider::triangles)
      .field("convex", &MeshCollider::convex);
}

void MeshCollider::describe(ShapeDesc& out) const {
  out.kind = ShapeKind::Mesh;
  out.vertices = vertices;
  out.triangles = triangles;
  out.convex = convex;
}

ShapeKey MeshCollider::shapeKey() const {
  return {{float(vertices.size()), float(triangles.size()), convex ? 1.f : 0.f}, revision()};
}

bool MeshCollider::validate(std::string& error) const {
  if (vertices.empty()) return error = "vertices: the list is empty", false;
  if (convex) {
    if (vertices.size() < 4) return error = "vertices: a convex hull needs at least 4", false;
    return true;
  }
  // The hull needs only vertices, so a convex mesh has returned before its triangles are looked
  // at.
  if (triangles.empty() || triangles.size() % 3 != 0)
    return error = "triangles: expected three indices per triangle, got " +
                   std::to_string(triangles.size()),
           false;
  for (size_t i = 0; i < triangles.size(); ++i) {
    if (triangles[i] < 0 || size_t(triangles[i]) >= vertices.size())
      return error = "triangles: element " + std::to_string(i) + " is " +
                     std::to_string(triangles[i]) + ", but there are " +
                     std::to_string(vertices.size()) + " vertices",
             false;
  }
  return true;
}

RP_REGISTER(BankCollider)
void BankCollider::reflect(Reflect<BankCollider>& r) {
  reflectCommon(r);
  r.field("points", &BankCollider::points)
      .field("height", &BankCollider::height)
      .field("depth", &BankCollider::depth)
      .field("thickness", &BankCollider::thickness);
}

void BankCollider::describe(ShapeDesc& out) const {
  out.kind = ShapeKind::Boxes;
  out.parts.clear();
  // Written as i + 1 < size because size() - 1 would wrap around on an empty list.
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    Vec3 a = points[i], b = points[i + 1];
    // The height difference is dropped, so every box stands upright even where the line climbs.
    Vec3 along{b.x - a.x, 0, b.z - a.z};
    float length = glm::length(along);
    // Without a horizontal direction the division below would give NaN.
    if (length < 1e-6f) continue;
    ShapeDesc::Part part;
    // With height 2 and depth 1 the centre rises by 0.5 and the box is 3 tall, so it spans from 1
    // below the line to 2 above it.
    part.center = (a + b) * 0.5f + Vec3(0, (height - depth) * 0.5f, 0);
    // Local z runs along the segment; overlapping the ends by half the thickness closes the
    // corners between segments.
    part.rotation = glm::quatLookAtLH(along / length, kUp);
    part.size = Vec3(thickness, height + depth, length + thickness);
    out.parts.push_back(part);
  }
}

bool BankCollider::validate(std::string& error) const {
  if (points.size() < 2)
    return error = "points: a bank needs at least 2 points, got " + std::to_string(points.size()),
           false;
  if (height + depth <= 0)
    return error = "height: height + depth must be above 0, got " + std::to_string(height + depth),
           false;
  if (thickness <= 0)
    return error = "thickness: must be above 0, got " + std::to_string(thickness), false;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    Vec3 d = points[i + 1] - points[i];
    // The square of describe's 1e-6 limit, so what describe would skip is reported here.
    if (d.x * d.x + d.z * d.z < 1e-12f)
      return error = "points: elements " + std::to_string(i) + " and " + std::to_string(i + 1) +
                     " lie on one vertical line",
             false;
  }
  return true;
}

ShapeKey BankCollider::shapeKey() const {
  return {{float(points.size()), height, depth, thickness}, revision()};
}

}  // namespace rp
