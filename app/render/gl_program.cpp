/*
 * Builds a GL program from two shader bodies and ties its lifetime to one object. Each body is
 * compiled behind the shared prelude, then the two are linked; a stage or link that fails frees
 * what was made and throws. An id of 0 marks an object that owns nothing, as after a move.
 */
#include "app/render/gl_program.hpp"

#include <stdexcept>
#include <utility>

namespace app {

namespace {

GLuint compile(GLenum stage, std::string_view body) {
  // The prelude goes first because GLSL wants #version ahead of any other code. The copy also
  // supplies the terminating null that glShaderSource needs here and a string_view need not have.
  const std::string source = std::string(shaderPrelude()) + std::string(body);
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             " shader: " + log);
  }
  return shader;
}

}  // namespace

std::string_view shaderPrelude() {
  // The bodies are the same in both languages; only the version line differs. OpenGL ES has no
  // default precision for floats in fragment shaders, so both say it.
#ifdef __EMSCRIPTEN__
  return "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n";
#else
  return "#version 330 core\nprecision highp float;\nprecision mediump sampler2D;\n";
#endif
}

GlProgram::GlProgram(std::string_view vertexBody, std::string_view fragmentBody) {
  const GLuint vs = compile(GL_VERTEX_SHADER, vertexBody);
  GLuint fs = 0;
  try {
    fs = compile(GL_FRAGMENT_SHADER, fragmentBody);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Attached shaders are only marked for deletion by this and go away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    // Deleted by hand, as the destructor does not run when the constructor throws.
    glDeleteProgram(id_);
    id_ = 0;
    throw std::runtime_error(std::string("shader link: ") + log);
  }
}

GlProgram::~GlProgram() {
  if (id_)
    glDeleteProgram(id_);
}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  if (this != &other) {
    // The program held until now goes first, or overwriting id_ would lose it.
    if (id_)
      glDeleteProgram(id_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

}  // namespace app
