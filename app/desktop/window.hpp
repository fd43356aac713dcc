#pragma once
// The desktop window with its OpenGL 3.3 core context. Opening it initialises SDL's video (and
// the game controller and audio subsystems); closing it shuts them down again.

#include <memory>
#include <string>

#include "app/desktop/window_options.hpp"

struct SDL_Window;

namespace app {

class Window {
 public:
  // Null, with the reason in `error`, when no window or no OpenGL 3.3 context can be made (no
  // display, no driver): callers fall back to headless or skip.
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdl() const { return window_; }
  void* glContext() const { return context_; }
  // The drawable size in pixels (differs from the window size on high-density screens).
  int width() const;
  int height() const;
  // 0 = no vertical sync, 1 = every refresh, 2 = every second one (where the driver can).
  void setSwapInterval(int interval);
  int swapInterval() const { return swapInterval_; }
  void swap();
  // Human-readable description of the GL implementation, for the log.
  std::string rendererName() const;

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int swapInterval_ = -1;
};

}  // namespace app
