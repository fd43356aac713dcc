#pragma once
// The scene's GLSL sources, written once for OpenGL 3.3 core and OpenGL ES 3.0 (see
// GlProgram): the lit program in its variants (shadow cascades 0 to 2, with or without the
// checker), the unlit one for snowflakes, the sky's gradient and the shadow pass's depth.

#include <string>

namespace app {

// `cascades` 0 (no shadows), 1 or 2; `pattern` for the checker of things that name a texture.
std::string litVertexSource(int cascades, bool pattern);
std::string litFragmentSource(int cascades, bool pattern);

extern const char* const kUnlitVertex;
extern const char* const kUnlitFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;

}  // namespace app
