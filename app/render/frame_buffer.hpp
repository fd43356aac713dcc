#pragma once
// The one shape of off-screen target the front ends and the scaled scene draw into: a frame
// buffer with a colour and a depth render buffer of one size.

#include "app/render/gl_api.hpp"

namespace app {

// Makes the three at `width` × `height` with `samples` (0 for none) and leaves the frame buffer
// bound.
void makeFrameBuffer(GLuint& fbo, GLuint& color, GLuint& depth, int width, int height, int samples);
// Deletes what is there and zeroes the names.
void freeFrameBuffer(GLuint& fbo, GLuint& color, GLuint& depth);

}  // namespace app
