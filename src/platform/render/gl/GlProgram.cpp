/*
 * Compiles two stage sources, links them into one program and hands out uniform locations from a
 * cache. Construction either ends with a linked program or throws with the driver's log, after
 * deleting the GL objects it made. Uniform asks GL once per name and answers from the map
 * afterwards.
 */
#include "platform/render/gl/GlProgram.h"

#include <stdexcept>
#include <string>

namespace engine {

namespace {

std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one byte, so GL gets a real buffer even when the driver reports an empty log.
  std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  return log;
}

std::string ProgramLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
  glGetProgramInfoLog(program, length, nullptr, log.data());
  return log;
}

GLuint Compile(const char* name, GLenum stage, const char* source) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  const std::string log = ShaderLog(shader);
  glDeleteShader(shader);
  throw std::runtime_error(std::string("shader ") + name +
                           (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                           " does not compile: " + log);
}

}  // namespace

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
  const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = 0;
  try {
    fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    // The destructor does not run when the constructor throws, so the first stage is deleted here.
    glDeleteShader(vertex);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  // An attached shader is only marked for deletion; it goes when the program does.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return;
  const std::string log = ProgramLog(program_);
  glDeleteProgram(program_);
  throw std::runtime_error(std::string("shader ") + name + " does not link: " + log);
}

GlProgram::~GlProgram() {
  glDeleteProgram(program_);
}

GLint GlProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  const GLint location = glGetUniformLocation(program_, name);
  // A missing uniform's -1 is kept too, so it is not looked up again.
  uniforms_.emplace(name, location);
  return location;
}

}  // namespace engine
