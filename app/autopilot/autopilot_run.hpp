#pragma once
// `paradrop --autopilot`: the game's one frame loop with the autopilot at the controls, headless
// or in a window a person watches.

#include <iosfwd>

#include "app/autopilot/autopilot_options.hpp"
#include "app/run/presenter.hpp"
#include "app/run/run_options.hpp"

namespace app {

// Plays until the campaign ends (or a --frames/--seconds limit): the mission lines and the
// campaign line on `out`. Exit code 0 only when every mission played was won; otherwise as any
// run's, or 1.
int runAutopilot(const RunOptions& run, const AutopilotOptions& options,
                 const PresenterFactory& present, std::ostream& out, std::ostream& err);

}  // namespace app
