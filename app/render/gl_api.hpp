#pragma once
// The one place the renderer gets the OpenGL API from. On the desktop that is libepoxy (OpenGL 3.3
// core, with its entry points resolved at run time); in the browser it is emscripten's OpenGL ES
// 3.0 header, which WebGL 2 implements. Everything the renderer calls is in both, and every shader
// is written for both (see GlProgram).

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>  // IWYU pragma: export
#else
#include <epoxy/gl.h>  // IWYU pragma: export
#endif
