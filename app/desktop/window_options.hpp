#pragma once
// How the desktop window is opened, as the command line gives it.

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace app {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  // Empty: SDL's own choice (or SDL_VIDEODRIVER / SDL_AUDIODRIVER).
  std::string videoDriver;
  std::string audioDriver;
  // Frames a second at most (0: as fast as vertical sync lets it); phones run at 60.
  // Overrides the player's frame-rate cap setting for the whole run when given; 0 is none.
  std::optional<int> maxFps;
  // Renders this many frames at the fixed step, writes the picture and quits.
  std::optional<std::string> screenshot;
};

// "1280x720" → (1280, 720); nothing for anything else or sizes outside 64..16384.
std::optional<std::pair<int, int>> parseWindowSize(const std::string& text);

// Adds --window, --windowed, --fullscreen, --size, --video-driver, --audio-driver and
// --screenshot to `cli`. `window` is set when the window was asked for by name.
void addWindowOptions(CLI::App& cli, WindowOptions& options, bool& window);

// Whether SDL can open a window here: a video driver was named, or DISPLAY / WAYLAND_DISPLAY
// is set. Cheap: nothing is initialised.
bool displayAvailable(const WindowOptions& options);

}  // namespace app
