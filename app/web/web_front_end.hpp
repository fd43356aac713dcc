#pragma once
// The engine's front end in the page: each frame it draws the scene and the widgets into the
// canvas's WebGL 2 context, through a multisampled frame buffer when the quality asks for
// anti-aliasing (the context itself has none, so the cheaper presets pay nothing for it). The
// browser shows the canvas once the animation frame returns.

#include <memory>

#include "app/render/canvas_mapping.hpp"
#include "app/render/frame_stats.hpp"
#include "app/render/gl_api.hpp"
#include "app/render/glyph_atlas.hpp"
#include "app/render/render_settings.hpp"
#include "app/render/scene_renderer.hpp"
#include "app/render/ui_fonts.hpp"
#include "app/render/ui_renderer.hpp"
#include "platform/engine/engine.hpp"

namespace app {

class WebFrontEnd : public platform::FrontEnd {
 public:
  explicit WebFrontEnd(UiFonts fonts);  // needs the current WebGL 2 context
  ~WebFrontEnd() override;
  WebFrontEnd(const WebFrontEnd&) = delete;
  WebFrontEnd& operator=(const WebFrontEnd&) = delete;

  // The canvas's drawing buffer, in pixels: what the next frame draws into.
  void setSize(int width, int height);
  CanvasMapping mapping() const;
  void draw(platform::Engine& engine) override;
  const FrameStats& lastStats() const { return stats_; }
  // Milliseconds the draws of all frames so far took to hand to WebGL, for the benchmark.
  double drawMsTotal() const { return drawMsTotal_; }

 private:
  void ensureTarget(int samples);
  void releaseTarget();

  SceneRenderer scene_;
  UiRenderer ui_;
  FrameStats stats_;
  double drawMsTotal_ = 0.0;
  int width_ = 1;
  int height_ = 1;
  int targetWidth_ = 0;
  int targetHeight_ = 0;
  int samples_ = 0;
  GLuint fbo_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
};

}  // namespace app
