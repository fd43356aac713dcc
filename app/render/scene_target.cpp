/*
 * Keeps one reduced-size frame buffer between frames: bind remakes it only when its size changes,
 * and stretchOnto, valid after bind returned true, copies its colour out.
 */
#include "app/render/scene_target.hpp"

#include <algorithm>
#include <cmath>

#include "app/render/frame_buffer.hpp"

namespace app {

SceneTarget::~SceneTarget() {
  release();
}

void SceneTarget::release() {
  freeFrameBuffer(fbo_, color_, depth_);
  width_ = height_ = 0;
}

int SceneTarget::scaled(int size, float scale) {
  // std::clamp would pass NaN on to lround, so any non-finite scale counts as 1.
  const float s = std::isfinite(scale) ? std::clamp(scale, 0.5f, 1.0f) : 1.0f;
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * s)));
}

bool SceneTarget::bind(int width, int height, float scale) {
  const int w = scaled(width, scale);
  const int h = scaled(height, scale);
  // Compares sizes, not scales: 100 × 100 at 0.999 rounds back to 100 and needs no buffer.
  if (w == width && h == height) {
    release();
    return false;
  }
  if (w != width_ || h != height_) {
    release();
    width_ = w;
    height_ = h;
    makeFrameBuffer(fbo_, color_, depth_, w, h, 0);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  return true;
}

void SceneTarget::stretchOnto(GLuint frame, int width, int height) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame);
  // Colour only: GL rejects a depth blit with GL_LINEAR.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, frame);
  glViewport(0, 0, width, height);
}

}  // namespace app
