/*
 * Renders the scene and the widgets into a private buffer, resolves multisampling if there is any,
 * and copies the result to the window. draw sizes the buffers through ensureTargets, and mapping
 * and picture then use the size of that last frame, so picture needs a frame drawn before it.
 * draw, picture and the destructor need the GL context current.
 */
#include "app/desktop/desktop_front_end.hpp"

#include <algorithm>

#include "app/desktop/dev_overlay.hpp"
#include "app/desktop/window.hpp"
#include "app/render/frame_buffer.hpp"
#include "app/render/gl_api.hpp"
#include "platform/graphics/graphics_settings.hpp"
#include "platform/ui/canvas.hpp"

namespace app {

DesktopFrontEnd::DesktopFrontEnd(Window& window, UiFonts fonts)
    : window_(window), ui_(std::move(fonts)) {}

DesktopFrontEnd::~DesktopFrontEnd() {
  releaseTargets();
}

void DesktopFrontEnd::releaseTargets() {
  freeFrameBuffer(fbo_, color_, depth_);
  freeFrameBuffer(msFbo_, msColor_, msDepth_);
}

void DesktopFrontEnd::ensureTargets(int width, int height, int samples) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // A request of 8 where the driver allows 4 becomes 4, and 0 or 1 becomes 0. Clamping before the
  // comparison keeps such a request from rebuilding the buffers every frame; samples_ starts at
  // -1, so the first call builds them.
  samples = samples > 1 ? std::min(samples, static_cast<int>(maxSamples)) : 0;
  if (width == width_ && height == height_ && samples == samples_)
    return;
  releaseTargets();
  width_ = width;
  height_ = height;
  samples_ = samples;
  makeFrameBuffer(fbo_, color_, depth_, width, height, 0);
  if (samples > 1)
    makeFrameBuffer(msFbo_, msColor_, msDepth_, width, height, samples);
}

CanvasMapping DesktopFrontEnd::mapping() const {
  const int w = width_ > 0 ? width_ : window_.width();
  const int h = height_ > 0 ? height_ : window_.height();
  return CanvasMapping(platform::Canvas::kDefaultReferenceResolution, w, h);
}

void DesktopFrontEnd::draw(platform::Engine& engine) {
  settings_ = renderSettingsFor(engine.system<platform::GraphicsSettings>());
  // A window of zero size still gets a buffer of one pixel.
  const int w = std::max(window_.width(), 1);
  const int h = std::max(window_.height(), 1);
  stats_ = {};
  if (sceneTarget_.bind(w, h, settings_.renderScale)) {
    // Fewer pixels for the world, stretched to the window; the widgets keep the window's own.
    // Stretching blurs more than multisampling would sharpen, so it goes without.
    ensureTargets(w, h, 0);
    scene_.draw(engine, sceneTarget_.width(), sceneTarget_.height(), settings_, stats_);
    sceneTarget_.stretchOnto(fbo_, w, h);
  } else {
    ensureTargets(w, h, settings_.antiAliasing);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo_ ? msFbo_ : fbo_);
    scene_.draw(engine, w, h, settings_, stats_);
  }
  const CanvasMapping map = mapping();
  ui_.draw(engine, map, stats_);
  // The cross spans 24 canvas units around the cursor, but its bars stay 4 pixels thick at any
  // window size.
  if (cursor_) {
    ui_.begin(w, h);
    const platform::Rect r{cursor_->x - 12.0f, cursor_->y - 12.0f, 24.0f, 24.0f};
    const PixelRect p = map.toPixels(r);
    ui_.fillRect({p.x, p.y + p.height / 2.0f - 2.0f, p.width, 4.0f}, {1.0f, 1.0f, 1.0f, 0.9f});
    ui_.fillRect({p.x + p.width / 2.0f - 2.0f, p.y, 4.0f, p.height}, {1.0f, 1.0f, 1.0f, 0.9f});
    ui_.flush(stats_);
    glDisable(GL_BLEND);
  }
  // picture() reads plain pixels, so the samples are resolved into fbo_ first; GL wants both
  // rectangles the same size for that.
  if (msFbo_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Comes after the copy and goes straight into the window, which leaves fbo_ without it.
  if (overlay_) {
    glViewport(0, 0, w, h);
    overlay_->draw(engine, stats_, frameSeconds_);
  }
}

Picture DesktopFrontEnd::picture() {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  Picture p = readFramebuffer(width_, height_);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return p;
}

}  // namespace app
