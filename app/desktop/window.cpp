#include "app/desktop/window.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

namespace app {

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
  if (!options.videoDriver.empty())
    SDL_SetHint(SDL_HINT_VIDEODRIVER, options.videoDriver.c_str());
  if (!options.audioDriver.empty())
    SDL_SetHint(SDL_HINT_AUDIODRIVER, options.audioDriver.c_str());
  // SIGINT and SIGTERM are the run's to handle (write what was held back, exit 128 + the
  // signal), not SDL's to turn into a quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Touch and mouse stay apart: the input translation handles each on its own.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  // With a display that does not answer, SDL falls back on a driver that shows nothing; a
  // player would sit before an invisible game. Only a driver asked for by name may do that.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* named = std::getenv("SDL_VIDEODRIVER");
  const bool asked = !options.videoDriver.empty() || (named && *named);
  if (!asked && (driver == "offscreen" || driver == "dummy" || driver == "evdev")) {
    error = "no display answers (SDL could only start its '" + driver + "' driver)";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  // Pads and sound are welcome but not needed to play.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen)
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  std::unique_ptr<Window> w(new Window());
  w->window_ = SDL_CreateWindow("Paradrop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height, flags);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  if (epoxy_gl_version() < 33) {
    error = "the OpenGL driver offers " + std::to_string(epoxy_gl_version()) + ", not 3.3";
    return nullptr;
  }
  return w;
}

Window::~Window() {
  if (context_)
    SDL_GL_DeleteContext(context_);
  if (window_)
    SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int Window::width() const {
  int w = 0;
  int h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0;
  int h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void Window::setSwapInterval(int interval) {
  if (interval == swapInterval_)
    return;
  swapInterval_ = interval;
  // Drivers that cannot wait two refreshes get one; none at all is always possible.
  if (SDL_GL_SetSwapInterval(interval) != 0 && interval > 1)
    SDL_GL_SetSwapInterval(1);
}

void Window::swap() {
  SDL_GL_SwapWindow(window_);
}

std::string Window::rendererName() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return std::string(driver ? driver : "?") + ", " + (renderer ? renderer : "?") + ", OpenGL " +
         (version ? version : "?");
}

}  // namespace app
