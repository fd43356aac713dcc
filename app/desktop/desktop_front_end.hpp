#pragma once
// The engine's front end in the window: each frame it draws the scene and the widgets into a
// frame buffer of its own (multisampled as the quality asks), which then goes to the window.
// Screenshots read that frame buffer, so they do not depend on the window system.

#include <memory>
#include <optional>

#include "app/render/canvas_mapping.hpp"
#include "app/render/frame_stats.hpp"
#include "app/render/picture.hpp"
#include "app/render/render_settings.hpp"
#include "app/render/scene_renderer.hpp"
#include "app/render/scene_target.hpp"
#include "app/render/ui_renderer.hpp"
#include "platform/engine/engine.hpp"

namespace app {

class Window;
class DevOverlay;

class DesktopFrontEnd : public platform::FrontEnd {
 public:
  DesktopFrontEnd(Window& window, UiFonts fonts);
  ~DesktopFrontEnd() override;
  DesktopFrontEnd(const DesktopFrontEnd&) = delete;
  DesktopFrontEnd& operator=(const DesktopFrontEnd&) = delete;

  void draw(platform::Engine& engine) override;

  // The mapping of the canvas into the window as last drawn (or as it is now, before that).
  CanvasMapping mapping() const;
  // A cursor to draw over everything (the pad's), in canvas units.
  void setCursor(std::optional<platform::Vec2> canvas) { cursor_ = canvas; }
  // Where a pointer hovers (the mouse's, or the pad's cursor), for the widgets' hover look.
  void setHover(std::optional<platform::Vec2> canvas) { ui_.setHover(canvas); }
  // Drawn over each finished frame in the window (not in pictures); null for none.
  void setOverlay(DevOverlay* overlay) { overlay_ = overlay; }
  // How long the frame being drawn lasted, for the overlay.
  void setFrameSeconds(double seconds) { frameSeconds_ = seconds; }
  // The last frame drawn.
  Picture picture();
  const FrameStats& lastStats() const { return stats_; }
  const RenderSettings& lastSettings() const { return settings_; }

 private:
  void ensureTargets(int width, int height, int samples);
  void releaseTargets();

  Window& window_;
  SceneRenderer scene_;
  SceneTarget sceneTarget_;
  UiRenderer ui_;
  FrameStats stats_;
  RenderSettings settings_;
  std::optional<platform::Vec2> cursor_;
  DevOverlay* overlay_ = nullptr;
  double frameSeconds_ = 0.0;
  int width_ = 0;
  int height_ = 0;
  int samples_ = -1;
  GLuint fbo_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
  GLuint msFbo_ = 0;
  GLuint msColor_ = 0;
  GLuint msDepth_ = 0;
};

}  // namespace app
