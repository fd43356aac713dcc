#pragma once
// What every build of `paradrop` does with its command line: the tools, the driver, a run
// played by a person or the autopilot. A build brings its front end (the desktop's window), or
// none: the run is then headless.

#include <functional>

#include "app/command_line.hpp"
#include "app/run/presenter.hpp"

namespace app {

struct FrontEnd {
  // The front end's own options, on the same command line.
  std::function<void(CLI::App&)> addOptions;
  // What shows the run (empty: headless). It may set the run's own limits first (a picture is of
  // a given frame).
  std::function<PresenterFactory(const CommandLine& command, RunOptions& run)> presenterFor;
};

// Carries out the command line and returns the process exit code.
int launch(int argc, char** argv, const FrontEnd& frontEnd = {});

}  // namespace app
