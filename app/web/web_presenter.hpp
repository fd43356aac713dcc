#pragma once
// The page's canvas as a run's presenter: the game at real time, each frame as long as it really
// took (or, for pictures that must be the same every time, each animation frame one fixed step).
// It never asks the run to stop: a page is closed, not its game.

#include "app/run/presenter.hpp"

namespace platform {
class Engine;
}

namespace app {

class WebSession;

// The factory the frame loop calls once the run's engine exists; it tells `engine` and
// `session` where they are, for the animation frames. Without WebGL 2 there is no presenter.
PresenterFactory webPresenter(bool fixedStep, platform::Engine*& engine, WebSession*& session);

}  // namespace app
