// paradrop: the game's executable. With a display it opens the desktop window, without one (or
// with --headless) it runs the engine headless; `paradrop save ...` and `paradrop prefs ...` look
// at the data folder for players and support; `paradrop drive` plays under a program's control.
// Every run, whoever plays it and whatever shows it, goes through the one frame loop.

#include <cstdio>
#include <iostream>

#include <unistd.h>
#include <new>

#include <CLI/CLI.hpp>

#include "app/autopilot/autopilot_run.hpp"
#include "app/command_line.hpp"
#include "app/desktop/window_options.hpp"
#include "app/desktop/window_presenter.hpp"
#include "app/driver/drive.hpp"
#include "app/navmeshes/shipped_navmeshes.hpp"
#include "app/run/run_loop.hpp"
#include "app/save_tools.hpp"

namespace {

int runMain(int argc, char** argv) {
  app::WindowOptions windowOpts;
  bool window = false;
  const app::ParsedCommandLine parsed =
      app::parseCommandLine(argc, argv, std::cout, std::cerr,
                            [&](CLI::App& cli) { app::addWindowOptions(cli, windowOpts, window); });
  if (!parsed.command)
    return parsed.exitCode;
  app::CommandLine command = *parsed.command;

  switch (command.tool) {
    case app::Tool::SaveShow:
      return app::saveShow(command.toolDataFolder, std::cout);
    case app::Tool::SaveVerify:
      return app::saveVerify(command.toolDataFolder, std::cout);
    case app::Tool::PrefsList:
      return app::prefsList(command.toolDataFolder, std::cout, std::cerr);
    case app::Tool::Drive:
      return app::runDriver(command.run, STDIN_FILENO, std::cout);
    case app::Tool::NavMeshes:
      return app::writeShippedNavMeshes(command.toolFile, std::cout, std::cerr);
    case app::Tool::None:
      break;
  }

  app::RunOptions& run = command.run;
  // A picture is of a given frame: the 60th unless told otherwise (a replay: its last).
  if (windowOpts.screenshot && !run.frames && !run.seconds && !run.replay)
    run.frames = app::kScreenshotFrames;
  // The window when asked for by name or for a picture; otherwise whenever there is a display,
  // except for the autopilot, which is a tool first and plays headless unless asked.
  const bool asked = window || windowOpts.screenshot.has_value();
  const bool windowed =
      !command.headless && (asked || (!command.autopilot && app::displayAvailable(windowOpts)));
  app::PresenterFactory present;
  if (windowed)
    present = app::windowPresenter(windowOpts);
  else if (!command.headless && !command.autopilot && !run.quiet)
    std::fprintf(stderr, "paradrop: no display; running headless\n");

  if (command.autopilot)
    return app::runAutopilot(run, command.pilot, present, std::cout, std::cerr);
  return app::runGame(run, present);
}

}  // namespace

int main(int argc, char** argv) {
  // A run catches a failed allocation itself, to write what it held back; this is for the rest
  // (the command line, the tools, the driver's start).
  try {
    return runMain(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("paradrop: out of memory\n", stderr);
    return 1;
  }
}
