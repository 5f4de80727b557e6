/*
 * Merges, recolours and measures triangle meshes held as vertex and index lists. Larger models
 * grow through append, which moves a part's vertices and shifts its indices behind those already
 * there. computeNormals and bounds read the positions as they stand, so both belong after the last
 * change of shape.
 */
#include "engine/render/mesh_data.h"

#include <algorithm>

namespace rp {

glm::u8vec4 toBytes(Color c) {
  // Clamping keeps the cast in range and the added half rounds to nearest: 0.5 gives 127.5 + 0.5 =
  // 128.
  auto byte = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void MeshData::append(const MeshData& other, const Mat4& transform, Color tint) {
  auto base = uint32_t(vertices.size());
  // The inverse transpose keeps normals perpendicular under uneven scaling; it needs a transform
  // without a zero scale.
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  glm::vec4 t(tint.r, tint.g, tint.b, tint.a);
  for (Vertex v : other.vertices) {
    v.position = Vec3(transform * Vec4(v.position, 1));
    v.normal = glm::normalize(normalMatrix * v.normal);
    v.color = glm::u8vec4(glm::clamp(Vec4(v.color) * t, Vec4(0), Vec4(255)));
    vertices.push_back(v);
  }
  // A mirroring transform turns the surface inside out unless the winding turns with it.
  bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
  for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    uint32_t a = base + other.indices[i], b = base + other.indices[i + 1],
             c = base + other.indices[i + 2];
    mirrored ? triangle(a, c, b) : triangle(a, b, c);
  }
}

void MeshData::setColor(Color c) {
  for (Vertex& v : vertices) v.color = toBytes(c);
}

void MeshData::computeNormals() {
  std::vector<Vec3> sum(vertices.size(), Vec3(0));
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    Vec3 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
         c = vertices[indices[i + 2]].position;
    Vec3 n = glm::cross(b - a, c - a);  // area-weighted
    for (int k = 0; k < 3; ++k) sum[indices[i + k]] += n;
  }
  for (size_t i = 0; i < vertices.size(); ++i) {
    float len = glm::length(sum[i]);
    // A vertex without triangles, or whose normals cancel out, points up instead of dividing by
    // zero.
    vertices[i].normal = len > 1e-12f ? sum[i] / len : Vec3(0, 1, 0);
  }
}

Bounds MeshData::bounds() const {
  if (vertices.empty()) return {};
  Vec3 lo = vertices[0].position, hi = lo;
  for (const Vertex& v : vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  Bounds b;
  b.center = (lo + hi) * 0.5f;
  // Measured to the farthest vertex, not the box corner: points at ±1 on x and y give 1, not 1.41.
  for (const Vertex& v : vertices)
    b.radius = std::max(b.radius, glm::length(v.position - b.center));
  return b;
}

}  // namespace rp
