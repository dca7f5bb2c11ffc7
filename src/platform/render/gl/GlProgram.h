#pragma once
// A linked GLSL ES 3.00 program with its uniform locations looked up by name once.

#include <string>
#include <unordered_map>

#include <GLES3/gl3.h>

namespace engine {

class GlProgram {
 public:
  // Throws std::runtime_error with the compiler's log when a stage does not compile or link.
  GlProgram(const char* name, const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const { glUseProgram(program_); }
  // -1 for a uniform the program does not have (GL ignores writes to -1).
  GLint Uniform(const char* name);

 private:
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine
