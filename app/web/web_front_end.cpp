/*
 * Draws a frame in a fixed order: match the off-screen target to the quality and size, draw the
 * scene, draw the widgets over it, then copy the result to the canvas. Without anti-aliasing there
 * is no target and drawing goes straight to the canvas.
 */
#include "app/web/web_front_end.hpp"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "app/render/frame_buffer.hpp"
#include "platform/graphics/graphics_settings.hpp"
#include "platform/ui/canvas.hpp"

namespace app {

WebFrontEnd::WebFrontEnd(UiFonts fonts) : ui_(std::move(fonts)) {}

WebFrontEnd::~WebFrontEnd() {
  releaseTarget();
}

// Only stores the size; the target follows at the next draw. The minimum of 1 keeps a zero-sized
// canvas from producing an empty buffer.
void WebFrontEnd::setSize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

CanvasMapping WebFrontEnd::mapping() const {
  return CanvasMapping(platform::Canvas::kDefaultReferenceResolution, width_, height_);
}

void WebFrontEnd::releaseTarget() {
  freeFrameBuffer(fbo_, color_, depth_);
  targetWidth_ = targetHeight_ = samples_ = 0;
}

void WebFrontEnd::ensureTarget(int samples) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Capped at what the context supports; 1 or less becomes 0, meaning no target.
  samples = samples > 1 ? std::min(samples, static_cast<int>(maxSamples)) : 0;
  if (samples == samples_ && width_ == targetWidth_ && height_ == targetHeight_)
    return;
  releaseTarget();
  if (samples <= 1)
    return;
  samples_ = samples;
  targetWidth_ = width_;
  targetHeight_ = height_;
  makeFrameBuffer(fbo_, color_, depth_, width_, height_, samples);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void WebFrontEnd::draw(platform::Engine& engine) {
  const double start = emscripten_get_now();
  const RenderSettings settings =
      renderSettingsFor(engine.system<platform::GraphicsSettings>().quality());
  ensureTarget(settings.antiAliasing);
  // Reset for each frame, unlike drawMsTotal_, which keeps adding up.
  stats_ = {};
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  scene_.draw(engine, width_, height_, settings, stats_);
  ui_.draw(engine, mapping(), stats_);
  if (fbo_) {
    // This blit resolves the samples into single pixels. OpenGL ES 3 requires equal rectangles for
    // that, which holds because ensureTarget keeps the target at the canvas's size.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  drawMsTotal_ += emscripten_get_now() - start;
}

}  // namespace app
