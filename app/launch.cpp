/*
 * Parses the command line and carries it out as a tool, as an autopilot run or as a plain run. The
 * front end is asked twice: to add its options to the parser and, once no tool turns out to be
 * named, to supply a presenter. A failed allocation that escapes from any of this ends as one line
 * on stderr and exit code 1.
 */
#include "app/launch.hpp"

#include <cstdio>
#include <iostream>
#include <new>

#include <unistd.h>

#include "app/autopilot/autopilot_run.hpp"
#include "app/driver/drive.hpp"
#include "app/navmeshes/shipped_navmeshes.hpp"
#include "app/run/run_loop.hpp"
#include "app/save_tools.hpp"

namespace app {

namespace {

int launchOrThrow(int argc, char** argv, const FrontEnd& frontEnd) {
  const ParsedCommandLine parsed =
      parseCommandLine(argc, argv, std::cout, std::cerr, frontEnd.addOptions);
  if (!parsed.command)
    return parsed.exitCode;
  CommandLine command = *parsed.command;

  switch (command.tool) {
    case Tool::SaveShow:
      return saveShow(command.toolDataFolder, std::cout);
    case Tool::SaveVerify:
      return saveVerify(command.toolDataFolder, std::cout);
    case Tool::PrefsList:
      return prefsList(command.toolDataFolder, std::cout, std::cerr);
    case Tool::Drive:
      return runDriver(command.run, STDIN_FILENO, std::cout);
    case Tool::NavMeshes:
      return writeShippedNavMeshes(command.toolFile, std::cout, std::cerr);
    case Tool::None:
      break;
  }

  RunOptions& run = command.run;
  // Asked before either run starts, since presenterFor takes `run` by reference and may set limits
  // that the run then reads.
  const PresenterFactory present =
      frontEnd.presenterFor ? frontEnd.presenterFor(command, run) : PresenterFactory{};
  if (command.autopilot)
    return runAutopilot(run, command.pilot, present, std::cout, std::cerr);
  return runGame(run, present);
}

}  // namespace

int launch(int argc, char** argv, const FrontEnd& frontEnd) {
  // A run catches a failed allocation itself, to write what it held back; this is for the rest
  // (the command line, the tools, the driver's start).
  try {
    return launchOrThrow(argc, argv, frontEnd);
  } catch (const std::bad_alloc&) {
    // A fixed string, as building a message could need the memory that has just run out.
    std::fputs("paradrop: out of memory\n", stderr);
    return 1;
  }
}

}  // namespace app
