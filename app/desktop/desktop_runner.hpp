#pragma once
// The window mode of `paradrop`: the game in a window at real time, or, with --screenshot, a
// fixed number of frames at the fixed step and a PNG of the last one.

#include "app/desktop/window_options.hpp"
#include "app/headless_runner.hpp"

namespace app {

// Returns the exit code. When no window can be opened the game says why and runs headless.
int runWindow(const HeadlessOptions& common, const WindowOptions& window);

}  // namespace app
