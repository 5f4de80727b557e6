/*
 * Uploads a mesh once into static buffers described by one vertex array, then draws many copies of
 * it in a single call. The constructor records attributes 0 to 3, which advance per vertex;
 * drawInstances points attributes 4 to 12 at the caller's buffer, which this class neither fills
 * nor deletes. The GL context must be current for construction, drawing and destruction alike.
 */
#include "engine/render/gpu_mesh.h"

#include <cstddef>

namespace rp {

GpuMesh::GpuMesh(const MeshData& data)
    : count_(GLsizei(data.indices.size())), bounds_(data.bounds()) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(Vertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  // The vertex array remembers this element buffer binding, so it must be made while vao_ is
  // bound; drawing then needs only vao_.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  auto stride = GLsizei(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(3);
  // Normalised: a colour byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteBuffers(1, &ibo_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::drawInstances(GLuint buffer, size_t first, GLsizei count) const {
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  // GLES 3.0 has no base instance, so the instance attributes point at the run each time.
  auto stride = GLsizei(sizeof(Instance));
  // A byte offset into the bound buffer, not a real address: nine vec4s make 144 bytes, so first =
  // 2 starts at byte 288.
  const char* base = reinterpret_cast<const char*>(first * sizeof(Instance));
  for (GLuint k = 0; k < 9; ++k) {
    glEnableVertexAttribArray(4 + k);
    glVertexAttribPointer(4 + k, 4, GL_FLOAT, GL_FALSE, stride, base + k * sizeof(Vec4));
    glVertexAttribDivisor(4 + k, 1);
  }
  glDrawElementsInstanced(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace rp
