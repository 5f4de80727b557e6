/*
 * Builds a GL program from two sources and feeds its uniforms. Both stages are compiled, then
 * linked, and a failure at any step releases what was created and reports the driver's log. The
 * setters go through a cache of locations and write to whichever program is current, so use() has
 * to come before set().
 */
#include "engine/render/shader_program.h"

#include <glm/gtc/type_ptr.hpp>

namespace rp {

namespace {

// Returns 0 on failure, leaving no shader behind; the log is cut to fit the buffer.
GLuint compile(GLenum kind, const char* source, std::string& log) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  char buffer[2048] = {};
  glGetShaderInfoLog(shader, sizeof buffer, nullptr, buffer);
  log = buffer;
  glDeleteShader(shader);
  return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::build(const char* name, const char* vertex, const char* fragment,
                          std::string& error) {
  std::string log;
  GLuint vs = compile(GL_VERTEX_SHADER, vertex, log);
  if (!vs) return error = std::string(name) + " vertex shader: " + log, false;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, log);
  if (!fs) {
    glDeleteShader(vs);
    return error = std::string(name) + " fragment shader: " + log, false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here. GL frees them when the program itself is
  // deleted, on the failed link path as well.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char buffer[2048] = {};
    glGetProgramInfoLog(program, sizeof buffer, nullptr, buffer);
    glDeleteProgram(program);
    return error = std::string(name) + " link: " + buffer, false;
  }
  // Stored only after a successful link, so a failed build never makes valid() true.
  program_ = program;
  return true;
}

// A name the program lacks is cached too, as -1, which GL's uniform calls silently ignore. The key
// is a pointer, so callers should pass string literals, not a reused buffer.
GLint ShaderProgram::location(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  GLint at = glGetUniformLocation(program_, uniform);
  locations_[uniform] = at;
  return at;
}

void ShaderProgram::set(const char* u, const glm::mat3& m) {
  glUniformMatrix3fv(location(u), 1, GL_FALSE, glm::value_ptr(m));
}

void ShaderProgram::set(const char* u, const Mat4& m) {
  glUniformMatrix4fv(location(u), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace rp
