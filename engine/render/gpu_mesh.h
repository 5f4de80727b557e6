#pragma once
// A mesh uploaded to the GPU: one vertex array with interleaved attributes and 32-bit indices.
#include "engine/render/gl.h"
#include "engine/render/mesh_data.h"

namespace rp {

class GpuMesh {
 public:
  explicit GpuMesh(const MeshData& data);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  // Per-instance values for the mesh program: model matrix, normal matrix columns, colour and
  // uv transform, nine vec4s an instance.
  struct Instance {
    Mat4 model;
    Vec4 normal[3];
    Vec4 color;
    Vec4 uvTransform;
  };
  // Draws `count` instances read from `buffer` starting at instance `first`.
  void drawInstances(GLuint buffer, size_t first, GLsizei count) const;
  const Bounds& bounds() const { return bounds_; }
  GLsizei indexCount() const { return count_; }

 private:
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  GLsizei count_ = 0;
  Bounds bounds_;
};

}  // namespace rp
