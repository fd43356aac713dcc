#pragma once
// The one place the renderer gets the OpenGL API from. On the desktop that is libepoxy (OpenGL 3.3
// core, with its entry points resolved at run time); a GLES 3.0 / WebGL 2 build takes its own
// header here instead. Everything the renderer calls is in both, and every shader is written for
// both (see GlProgram).

#include <epoxy/gl.h>  // IWYU pragma: export
