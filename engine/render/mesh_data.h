#pragma once
// Triangle meshes on the CPU: what the procedural builders and the OBJ loader produce and the GPU
// mesh uploads. Triangles wind so that cross(b - a, c - a) points out of the surface.
#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace rp {

struct Vertex {
  Vec3 position{0};
  Vec3 normal{0, 1, 0};
  Vec2 uv{0};
  glm::u8vec4 color{255};  // parts of one model keep their own colour under the material's
};

struct Bounds {
  Vec3 center{0};
  float radius = 0;
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;

  uint32_t add(const Vertex& v) {
    vertices.push_back(v);
    return uint32_t(vertices.size() - 1);
  }
  void triangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
  void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {  // a b c d around the face
    triangle(a, b, c);
    triangle(a, c, d);
  }
  // Adds another mesh moved by `transform`, its vertex colours multiplied by `tint`.
  void append(const MeshData& other, const Mat4& transform, Color tint = {});
  void setColor(Color c);
  // Smooth normals from the triangles around each vertex.
  void computeNormals();
  Bounds bounds() const;
  bool empty() const { return indices.empty(); }
};

glm::u8vec4 toBytes(Color c);

}  // namespace rp
