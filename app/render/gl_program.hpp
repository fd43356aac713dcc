#pragma once
// A linked GLSL program. Sources are written once for both OpenGL 3.3 core and OpenGL ES 3.0:
// the version line and default precision are put in front here, and the bodies use only what
// both languages share (in/out, texture(), explicit outputs).

#include <string>
#include <string_view>

#include "app/render/gl_api.hpp"

namespace app {

class GlProgram {
 public:
  GlProgram() = default;
  // Throws std::runtime_error with the compiler's log when a stage does not build: shaders are
  // part of the program, so a failure is a fault of ours, found the first time the window opens.
  GlProgram(std::string_view vertexBody, std::string_view fragmentBody);
  ~GlProgram();
  GlProgram(GlProgram&& other) noexcept : id_(other.id_) { other.id_ = 0; }
  GlProgram& operator=(GlProgram&& other) noexcept;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  GLuint id() const { return id_; }
  void use() const { glUseProgram(id_); }
  GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

// The version line and precision the sources are compiled with here.
std::string_view shaderPrelude();

}  // namespace app
