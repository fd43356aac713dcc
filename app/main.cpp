// paradrop: the game's executable. With a display it opens the desktop window, without one (or
// with --headless) it runs the engine headless; `paradrop save ...` and `paradrop prefs ...` look
// at the data folder for players and support; `paradrop drive` plays under a program's control.

#include <cstdio>
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/autopilot/autopilot_run.hpp"
#include "app/command_line.hpp"
#include "app/desktop/desktop_runner.hpp"
#include "app/desktop/window_options.hpp"
#include "app/driver/drive.hpp"
#include "app/headless_runner.hpp"
#include "app/save_tools.hpp"

int main(int argc, char** argv) {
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
      return app::runDriver(command.drive, std::cin, std::cout);
    case app::Tool::None:
      break;
  }
  command.run.firstLogLine = app::firstLogLine(command, argc, argv);
  if (command.autopilot)
    return app::runAutopilot(command.run, command.pilot, std::cout, std::cerr);
  if (!command.headless && (window || windowOpts.screenshot || app::displayAvailable(windowOpts)))
    return app::runWindow(command.run, windowOpts);
  if (!command.headless && !command.run.quiet)
    std::fprintf(stderr, "paradrop: no display; running headless\n");
  return app::runHeadless(command.run);
}
