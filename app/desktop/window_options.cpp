/*
 * Turns the command line into WindowOptions and makes a cheap guess at whether a window can open.
 * The callbacks that addWindowOptions registers write straight into the caller's `options` and
 * `window`, so both must outlive the parse. A --size goes through parseWindowSize, which checks
 * each side on its own. displayAvailable reads the driver name from the options, so it belongs
 * after the parse.
 */
#include "app/desktop/window_options.hpp"

#include "app/command_line.hpp"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdlib>

namespace app {

namespace {
constexpr int kMinSide = 64;
constexpr int kMaxSide = 16384;

std::optional<int> side(std::string_view text) {
  int value = 0;
  const auto* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be the number: from_chars would stop at the x in "720x2" and still
  // succeed, so `ptr` is compared with the end. Empty text and values too large for an int are
  // caught by `ec`.
  if (ec != std::errc() || ptr != end || value < kMinSide || value > kMaxSide)
    return std::nullopt;
  return value;
}
}  // namespace

std::optional<std::pair<int, int>> parseWindowSize(const std::string& text) {
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos)
    return std::nullopt;
  const auto w = side(std::string_view(text).substr(0, x));
  // When the x is the last character, x + 1 equals the size, which substr allows; the empty side
  // is then refused.
  const auto h = side(std::string_view(text).substr(x + 1));
  if (!w || !h)
    return std::nullopt;
  return std::pair{*w, *h};
}

void addWindowOptions(CLI::App& cli, WindowOptions& options, bool& window) {
  cli.add_flag("--window", window, "Open the desktop window (the default when there is a display)");
  auto* windowed = cli.add_flag_callback(
      "--windowed", [&window] { window = true; }, "Open a window, not the full screen");
  auto* full = cli.add_flag_callback(
      "--fullscreen",
      [&options, &window] {
        options.fullscreen = true;
        window = true;
      },
      "Open on the full screen");
  // --windowed does not clear `fullscreen`, so giving both flags is an error.
  windowed->excludes(full);
  cli.add_option_function<std::string>(
         "--size",
         [&options](const std::string& text) {
           const auto size = parseWindowSize(text);
           if (!size)
             throw CLI::ValidationError(
                 "--size", "expects WxH with sides from 64 to 16384, got '" + text + "'");
           options.width = size->first;
           options.height = size->second;
         },
         "Window size in pixels, WxH (1280x720)")
      ->type_name("WxH");
  cli.add_option("--video-driver", options.videoDriver,
                 "SDL video driver (x11, wayland, offscreen)");
  cli.add_option("--audio-driver", options.audioDriver,
                 "SDL audio driver (pulseaudio, alsa, dummy)");
  // Stays unset when not given, which differs from 0, a request for no cap.
  cli.add_option("--max-fps", options.maxFps,
                 "Frame-rate cap for this run, 0 for none (default: the settings' cap, 60)")
      ->check(CLI::Range(0, 1000));
  cli.add_option_function<std::string>(
         "--screenshot", [&options](const std::string& file) { options.screenshot = file; },
         "Render --frames frames (60 by default), write a PNG to FILE and quit")
      ->type_name("FILE")
      ->check(outputFile());
}

bool displayAvailable(const WindowOptions& options) {
  if (!options.videoDriver.empty())
    return true;
  for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* v = std::getenv(name);
    // A variable set to an empty string counts as unset.
    if (v && *v)
      return true;
  }
  return false;
}

}  // namespace app
