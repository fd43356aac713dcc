#pragma once
// The developer overlay (F1): frame time, draw calls, objects and bodies, and the scene tree,
// drawn with Dear ImGui over the finished frame. It is for us, never for the game's own widgets,
// and it is not in screenshots: it goes straight to the window after the frame was copied there.

#include <SDL.h>

#include "app/render/frame_stats.hpp"

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace app {

class Window;

class DevOverlay {
 public:
  explicit DevOverlay(Window& window);  // needs the window's GL context current
  ~DevOverlay();
  DevOverlay(const DevOverlay&) = delete;
  DevOverlay& operator=(const DevOverlay&) = delete;

  bool shown() const { return shown_; }
  void setShown(bool on) { shown_ = on; }
  // F1 toggles it. True when the overlay took the event (the pointer is over it), so the game
  // must not get it too.
  bool handle(const SDL_Event& event);
  // Into the window's own frame buffer, when shown.
  void draw(platform::Engine& engine, const FrameStats& stats, double frameSeconds);

 private:
  void tree(const platform::SceneObject& object);
  bool shown_ = false;
};

}  // namespace app
