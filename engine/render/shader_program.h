#pragma once
// A linked GLSL ES 3.00 program with its uniform locations looked up once by name.
#include <string>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/render/gl.h"

namespace rp {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles and links; false with the driver's log in `error`.
  bool build(const char* name, const char* vertex, const char* fragment, std::string& error);
  bool valid() const { return program_ != 0; }
  void use() const { glUseProgram(program_); }

  GLint location(const char* uniform);
  void set(const char* u, float v) { glUniform1f(location(u), v); }
  void set(const char* u, int v) { glUniform1i(location(u), v); }
  void set(const char* u, Vec2 v) { glUniform2f(location(u), v.x, v.y); }
  void set(const char* u, Vec3 v) { glUniform3f(location(u), v.x, v.y, v.z); }
  void set(const char* u, Vec4 v) { glUniform4f(location(u), v.x, v.y, v.z, v.w); }
  void set(const char* u, const glm::mat3& m);
  void set(const char* u, const Mat4& m);

 private:
  GLuint program_ = 0;
  std::unordered_map<const char*, GLint> locations_;  // keyed by the literal's address
};

}  // namespace rp
