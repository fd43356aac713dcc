#pragma once
// The desktop window as a run's presenter: the game at real time in a window a person plays or
// watches, or, with --screenshot, a fixed number of frames at the fixed step and a PNG of the
// last one.

#include "app/desktop/window_options.hpp"
#include "app/run/presenter.hpp"

namespace app {

// Frames drawn for a screenshot when no limit is given.
inline constexpr std::uint64_t kScreenshotFrames = 60;

// The factory the frame loop calls once the run's engine exists. A window that cannot be opened
// is required (the run stops with exit 2) only when a picture was asked for.
PresenterFactory windowPresenter(const WindowOptions& window);

}  // namespace app
