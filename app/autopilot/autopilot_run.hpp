#pragma once
// `paradrop --headless --autopilot`: the headless runner with the autopilot at the controls.

#include <iosfwd>

#include "app/autopilot/autopilot_options.hpp"
#include "app/headless_runner.hpp"

namespace app {

// Plays until the campaign ends (or a --frames/--seconds limit): the mission lines and the
// campaign line on `out`. Exit code 0 only when every mission played was won; otherwise as the
// headless runner's, or 1.
int runAutopilot(const HeadlessOptions& run, const AutopilotOptions& options, std::ostream& out,
                 std::ostream& err);

}  // namespace app
