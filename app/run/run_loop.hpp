#pragma once
// The one frame loop of `paradrop`: headless, in a window, and with the autopilot at the
// controls, the same options mean the same thing.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "app/run/frame_clock.hpp"
#include "app/run/presenter.hpp"
#include "app/run/run_options.hpp"

namespace platform {
class FramePacer;
}

namespace app {

class GameRun;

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

// The same loop a frame at a time, for a frame source that is called for each frame rather
// than one that waits (a browser draws its page a frame at a time). runGame is start, then
// runFrame and pace until the run is over, then finish.
class RunLoop {
 public:
  RunLoop(const RunOptions& options, const PresenterFactory& present, FramePilot* pilot);
  ~RunLoop();
  RunLoop(const RunLoop&) = delete;
  RunLoop& operator=(const RunLoop&) = delete;

  // Starts the run: its engine, its presenter, its pilot. 0, or the exit code when it could not
  // start (2, the reason on stderr).
  int start();
  // The next frame, unless the run is over (its limit, the window closed, the game quit, a stop
  // signal, the pilot done): then false, and from then on.
  bool runFrame();
  // Waits until the next frame may start, at a run's frame-rate cap. A source called for each
  // frame has its own pace and leaves this out.
  void pace();
  // Ends the run: tells the pilot, writes what was held back, finishes the presenter and prints
  // the summary line. The exit code.
  int finish();
  // After a failed allocation: writes what was held back, if the run got that far.
  void writeHeldBack();

 private:
  using Clock = std::chrono::steady_clock;
  // When the run stops of itself: after so many frames, or so much unscaled time.
  struct Limit {
    std::optional<std::uint64_t> frames;
    std::optional<double> seconds;
    bool reached(const GameRun& run) const;
    double clipped(const GameRun& run, double frameSeconds) const;
  };
  Limit limitFor(bool fixedFrames) const;

  RunOptions options_;
  PresenterFactory present_;
  FramePilot* pilot_;
  Clock::time_point started_{};
  Clock::time_point loopStarted_{};
  double firstFrameMs_ = 0.0;
  std::unique_ptr<GameRun> run_;
  std::unique_ptr<Presenter> presenter_;
  std::unique_ptr<platform::FramePacer> ownCap_;
  std::optional<FrameClock> clock_;
  Limit limit_;
  bool over_ = false;
};

}  // namespace app
