/*
 * Allocates an off-screen target as three GL names that the caller holds, and frees them again; no
 * state is kept here.
 */
#include "app/render/frame_buffer.hpp"

namespace app {

void makeFrameBuffer(GLuint& fbo, GLuint& color, GLuint& depth, int width, int height,
                     int samples) {
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glGenRenderbuffers(1, &color);
  glBindRenderbuffer(GL_RENDERBUFFER, color);
  // Zero samples gives plain single-sample storage, so one call serves both cases. Depth below
  // takes the same count, as a complete frame buffer needs.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
}

void freeFrameBuffer(GLuint& fbo, GLuint& color, GLuint& depth) {
  if (fbo)
    glDeleteFramebuffers(1, &fbo);
  if (color)
    glDeleteRenderbuffers(1, &color);
  if (depth)
    glDeleteRenderbuffers(1, &depth);
  // Zeroed names make a second call do nothing.
  fbo = color = depth = 0;
}

}  // namespace app
