#pragma once
// A run's engine shown in the page's canvas: the WebGL 2 context, the front end that draws into
// it, the sound, and the page's events turned into the game's input. Made once the run's engine
// exists and torn down before it, the other way round (the engine lets go of the front end and
// the sound before they go). The canvas follows the element's size and the device's pixel ratio
// (with the cap of canvas_size.hpp) before every frame.

#include <memory>
#include <string>

#include "app/web/web_front_end.hpp"
#include "app/web/web_input.hpp"
#include "app/web/web_sound.hpp"
#include "platform/engine/engine.hpp"

namespace app {

class WebSession {
 public:
  // The canvas the game draws into, as a CSS selector.
  static constexpr const char* kCanvas = "#canvas";
  // What goes full screen on the first tap: the page's game box, so its notices stay shown.
  static constexpr const char* kFullscreenTarget = "#game";

  // Null, with the reason in `error`, when the canvas has no WebGL 2.
  static std::unique_ptr<WebSession> open(platform::Engine& engine, std::string& error);
  ~WebSession();
  WebSession(const WebSession&) = delete;
  WebSession& operator=(const WebSession&) = delete;

  platform::Engine& engine() { return engine_; }
  WebInput& input() { return *input_; }
  WebFrontEnd& frontEnd() { return *frontEnd_; }

  // Before a frame of `seconds`: the canvas's size, the pads, the frame's move and look.
  void beginFrame(double seconds);
  // Hidden, the player is away: nothing stays held, and the sound stops. Shown again, it goes
  // on.
  void setPageVisible(bool visible);
  // The first touch asks for the full screen (and the page then locks the orientation).
  void firstTouch();
  int canvasWidth() const { return width_; }
  int canvasHeight() const { return height_; }
  // Drawing-buffer pixels a CSS pixel, and the canvas's top left in the page (CSS pixels), for
  // the pointer's points.
  double pixelsPerCssPixel() const { return scale_; }
  platform::Vec2 canvasCorner() const { return corner_; }

 private:
  explicit WebSession(platform::Engine& engine) : engine_(engine) {}
  void followPage();

  platform::Engine& engine_;
  int context_ = 0;
  std::unique_ptr<WebSound> sound_;
  std::unique_ptr<WebFrontEnd> frontEnd_;
  std::unique_ptr<WebInput> input_;
  int width_ = 0;
  int height_ = 0;
  double scale_ = 1.0;
  platform::Vec2 corner_{0.0f};
  bool askedFullscreen_ = false;
};

}  // namespace app
