#pragma once
// What shows a run to a person: the desktop window (or, later, a browser's canvas). A run needs
// none; with one, the loop asks it for the window's events before each frame and shows the
// frame after it (the engine's front end draws it inside the frame).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Engine;
}

namespace app {

class Presenter {
 public:
  virtual ~Presenter() = default;

  // A window a person watches runs at real time; a picture is drawn at the fixed step, so the
  // same command gives the same picture.
  virtual bool realTime() const = 0;
  // A frame-rate cap for this run over the player's own setting; nullopt follows the setting.
  virtual std::optional<int> frameRateCap() const { return std::nullopt; }
  // While someone else plays (a replay, the autopilot) the person's own controls are ignored;
  // the window can still be closed.
  virtual void setWatching(bool watching) = 0;
  // Before a frame of `seconds`: the window's events. False once it was asked to close.
  virtual bool beginFrame(double seconds) = 0;
  // After the frame: on screen.
  virtual void endFrame() = 0;
  // The run is over after `frames` frames: a picture asked for is written. 0, or the exit code
  // of what failed.
  virtual int finish(std::uint64_t frames) = 0;
};

// Opens the presenter for a run's engine. Without one, `error` says why; `required` says whether
// the run must then stop (a picture was asked for) rather than go on headless.
struct PresenterOpening {
  std::unique_ptr<Presenter> presenter;
  std::string error;
  bool required = false;
};
using PresenterFactory = std::function<PresenterOpening(platform::Engine&)>;

}  // namespace app
