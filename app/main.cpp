// paradrop: the game's executable. With a display it opens the desktop window, without one (or
// with --headless) it runs the engine headless; `paradrop save ...` and `paradrop prefs ...` look
// at the data folder for players and support; `paradrop drive` plays under a program's control.
// Every run, whoever plays it and whatever shows it, goes through the one frame loop.

#include <cstdio>

#include "app/desktop/window_options.hpp"
#include "app/desktop/window_presenter.hpp"
#include "app/launch.hpp"

int main(int argc, char** argv) {
  app::WindowOptions windowOpts;
  bool window = false;
  app::FrontEnd desktop;
  desktop.addOptions = [&](CLI::App& cli) { app::addWindowOptions(cli, windowOpts, window); };
  desktop.presenterFor = [&](const app::CommandLine& command,
                             app::RunOptions& run) -> app::PresenterFactory {
    // A picture is of a given frame: the 60th unless told otherwise (a replay: its last).
    if (windowOpts.screenshot && !run.frames && !run.seconds && !run.replay)
      run.frames = app::kScreenshotFrames;
    // The window when asked for by name or for a picture; otherwise whenever there is a
    // display, except for the autopilot, which is a tool first and plays headless unless asked.
    const bool asked = window || windowOpts.screenshot.has_value();
    const bool windowed =
        !command.headless && (asked || (!command.autopilot && app::displayAvailable(windowOpts)));
    if (windowed)
      return app::windowPresenter(windowOpts);
    if (!command.headless && !command.autopilot && !run.quiet)
      std::fprintf(stderr, "paradrop: no display; running headless\n");
    return {};
  };
  return app::launch(argc, argv, desktop);
}
