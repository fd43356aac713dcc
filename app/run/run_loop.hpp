#pragma once
// The one frame loop of `paradrop`: headless, in a window, and with the autopilot at the
// controls, the same options mean the same thing.

#include "app/run/presenter.hpp"
#include "app/run/run_options.hpp"

namespace app {

// Runs the game and returns the process exit code: 0 when the run completes (its limit, the
// window closed, the game quit), 1 when its recording or picture could not be written, 2 when
// it could not start, 128 + the signal when SIGINT or SIGTERM stopped it (after writing what
// was held back).
//
// `present` opens the window, if one is wanted; when it cannot, the run goes on headless unless
// the window was required (a picture). With a pilot the run has no time limit of its own
// (--frames and --seconds still cap it), the summary line goes to stderr (stdout is the
// pilot's), and a run that ends well exits with the pilot's code.
int runGame(const RunOptions& options, const PresenterFactory& present = {},
            FramePilot* pilot = nullptr);

}  // namespace app
