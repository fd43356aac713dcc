#include "app/run/run_loop.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "app/run/game_run.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/frame_pacer.hpp"
#include "platform/engine/game_time.hpp"

namespace app {

namespace {

double msSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int runGame(const RunOptions& options, const PresenterFactory& present, FramePilot* pilot) {
  RunLoop loop(options, present, pilot);
  try {
    if (const int failed = loop.start())
      return failed;
    while (loop.runFrame())
      loop.pace();
    return loop.finish();
  } catch (const std::bad_alloc&) {
    // No memory left: one clear line, and what was held back written if there is room for it.
    // Then out at once: taking a half-made world apart could need memory too, and fail in a
    // destructor, where nothing can catch it. Every write is atomic and already done.
    std::fprintf(stderr, "paradrop: out of memory; the run stops\n");
    try {
      loop.writeHeldBack();
    } catch (const std::bad_alloc&) {
      std::fprintf(stderr, "paradrop: out of memory; what was held back could not be written\n");
    }
    std::fflush(nullptr);
    std::_Exit(1);
  }
}

bool RunLoop::Limit::reached(const GameRun& run) const {
  return (frames && run.framesRun() >= *frames) || (seconds && run.secondsRun() >= *seconds - 1e-9);
}

// A real-time frame that would pass the time limit ends on it instead (a length a float holds,
// as every real-time length is, so a recording keeps it exactly).
double RunLoop::Limit::clipped(const GameRun& run, double frameSeconds) const {
  if (!seconds)
    return frameSeconds;
  const double left = static_cast<float>(*seconds - run.secondsRun());
  return std::min(frameSeconds, left);
}

RunLoop::RunLoop(const RunOptions& options, const PresenterFactory& present, FramePilot* pilot)
    : options_(options), present_(present), pilot_(pilot) {}

RunLoop::~RunLoop() = default;

RunLoop::Limit RunLoop::limitFor(bool fixedFrames) const {
  const double fps = 1.0 / run_->fixedStep();
  if (options_.frames)
    return {options_.frames, std::nullopt};
  if (options_.seconds) {
    // At the fixed step, a whole number of frames, as many as cover the time.
    if (fixedFrames)
      return {static_cast<std::uint64_t>(std::ceil(*options_.seconds * fps - 1e-9)), std::nullopt};
    return {std::nullopt, options_.seconds};
  }
  if (run_->replayFrames())
    return {run_->replayFrames(), std::nullopt};
  if (pilot_ != nullptr)
    return {};
  if (presenter_)
    return {};  // until the window is closed
  return {static_cast<std::uint64_t>(std::ceil(kDefaultRunSeconds * fps - 1e-9)), std::nullopt};
}

int RunLoop::start() {
  started_ = Clock::now();
  const bool limited = options_.frames || options_.seconds || options_.replay;
  const char* openEnded = limited             ? ""
                          : pilot_ != nullptr ? "until the autopilot is done"
                          : present_          ? "until the window is closed"
                                              : "";
  run_ = GameRun::start(options_, openEnded);
  if (!run_)
    return 2;
  platform::Engine& engine = run_->engine();

  if (present_) {
    PresenterOpening opening = present_(engine);
    presenter_ = std::move(opening.presenter);
    if (!presenter_) {
      if (opening.required) {
        std::fprintf(stderr, "paradrop: %s\n", opening.error.c_str());
        run_->finish();
        return 2;
      }
      if (!options_.quiet)
        std::fprintf(stderr, "paradrop: %s; running headless\n", opening.error.c_str());
    }
  }
  if (presenter_)
    presenter_->setWatching(run_->replaying() || pilot_ != nullptr);
  if (pilot_ != nullptr)
    pilot_->attach(engine);

  // The frame-rate cap is the player's setting, kept by the engine's pacer; a presenter's own
  // cap (--max-fps) overrides it for the run.
  if (presenter_ && presenter_->frameRateCap()) {
    ownCap_ = std::make_unique<platform::FramePacer>(engine);
    ownCap_->setTargetFrameRate(*presenter_->frameRateCap());
  }
  const bool realTime = presenter_ && presenter_->realTime();
  clock_ = realTime
               ? FrameClock::realTime(run_->fixedStep(),
                                      ownCap_ ? *ownCap_ : engine.system<platform::FramePacer>())
               : FrameClock::fixedStep(run_->fixedStep());
  limit_ = limitFor(!realTime && !run_->replaying());
  loopStarted_ = Clock::now();
  return 0;
}

bool RunLoop::runFrame() {
  if (over_ || limit_.reached(*run_) || run_->stopRequested()) {
    over_ = true;
    return false;
  }
  // A replay's frames last what they lasted when recorded, shown in a window or not.
  const double seconds =
      run_->replayedFrameSeconds().value_or(limit_.clipped(*run_, clock_->nextFrameSeconds()));
  if ((presenter_ && !presenter_->beginFrame(seconds)) ||
      (pilot_ != nullptr && !pilot_->beforeFrame())) {
    over_ = true;
    return false;
  }
  run_->runFrame(seconds);
  if (presenter_)
    presenter_->endFrame();
  if (run_->framesRun() == 1)
    firstFrameMs_ = msSince(started_);
  return true;
}

void RunLoop::pace() {
  clock_->pace();
}

int RunLoop::finish() {
  const double loopMs = msSince(loopStarted_);
  if (pilot_ != nullptr)
    pilot_->runEnded();
  int code = run_->finish();
  if (presenter_) {
    const int shown = presenter_->finish(run_->framesRun());
    code = code == 0 ? shown : code;
  }
  std::fprintf(
      pilot_ != nullptr ? stderr : stdout,
      "paradrop: ran %llu frames (%.2f s of game time) in %.1f ms; first frame after %.2f ms\n",
      static_cast<unsigned long long>(run_->framesRun()), run_->engine().time().time(), loopMs,
      firstFrameMs_);
  std::fflush(stdout);
  if (code == 0 && pilot_ != nullptr)
    code = pilot_->exitCode();
  return code;
}

void RunLoop::writeHeldBack() {
  if (run_)
    run_->finish();
}

}  // namespace app
