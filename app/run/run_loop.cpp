#include "app/run/run_loop.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>

#include "app/run/frame_clock.hpp"
#include "app/run/game_run.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/frame_pacer.hpp"
#include "platform/engine/game_time.hpp"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// When the run stops of itself: after so many frames, or so much unscaled time.
struct Limit {
  std::optional<std::uint64_t> frames;
  std::optional<double> seconds;

  bool reached(const GameRun& run) const {
    return (frames && run.framesRun() >= *frames) ||
           (seconds && run.secondsRun() >= *seconds - 1e-9);
  }
  // A real-time frame that would pass the time limit ends on it instead (a length a float
  // holds, as every real-time length is, so a recording keeps it exactly).
  double clipped(const GameRun& run, double frameSeconds) const {
    if (!seconds)
      return frameSeconds;
    const double left = static_cast<float>(*seconds - run.secondsRun());
    return std::min(frameSeconds, left);
  }
};

Limit limitFor(const RunOptions& options, const GameRun& run, const Presenter* presenter,
               bool fixedFrames, bool piloted) {
  const double fps = 1.0 / run.fixedStep();
  if (options.frames)
    return {options.frames, std::nullopt};
  if (options.seconds) {
    // At the fixed step, a whole number of frames, as many as cover the time.
    if (fixedFrames)
      return {static_cast<std::uint64_t>(std::ceil(*options.seconds * fps - 1e-9)), std::nullopt};
    return {std::nullopt, options.seconds};
  }
  if (run.replayFrames())
    return {run.replayFrames(), std::nullopt};
  if (piloted)
    return {};
  if (presenter)
    return {};  // until the window is closed
  return {static_cast<std::uint64_t>(std::ceil(kDefaultRunSeconds * fps - 1e-9)), std::nullopt};
}

}  // namespace

namespace {

int runGameOrThrow(const RunOptions& options, const PresenterFactory& present, FramePilot* pilot,
                   std::unique_ptr<GameRun>& run);

}  // namespace

int runGame(const RunOptions& options, const PresenterFactory& present, FramePilot* pilot) {
  std::unique_ptr<GameRun> run;
  try {
    return runGameOrThrow(options, present, pilot, run);
  } catch (const std::bad_alloc&) {
    // No memory left: one clear line, and what was held back written if there is room for it.
    // Then out at once: taking a half-made world apart could need memory too, and fail in a
    // destructor, where nothing can catch it. Every write is atomic and already done.
    std::fprintf(stderr, "paradrop: out of memory; the run stops\n");
    if (run) {
      try {
        run->finish();
      } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "paradrop: out of memory; what was held back could not be written\n");
      }
    }
    std::fflush(nullptr);
    std::_Exit(1);
  }
}

namespace {

int runGameOrThrow(const RunOptions& options, const PresenterFactory& present, FramePilot* pilot,
                   std::unique_ptr<GameRun>& run) {
  const auto t0 = Clock::now();
  const bool limited = options.frames || options.seconds || options.replay;
  const char* openEnded = limited            ? ""
                          : pilot != nullptr ? "until the autopilot is done"
                          : present          ? "until the window is closed"
                                             : "";
  run = GameRun::start(options, openEnded);
  if (!run)
    return 2;
  platform::Engine& engine = run->engine();

  std::unique_ptr<Presenter> presenter;
  if (present) {
    PresenterOpening opening = present(engine);
    presenter = std::move(opening.presenter);
    if (!presenter) {
      if (opening.required) {
        std::fprintf(stderr, "paradrop: %s\n", opening.error.c_str());
        run->finish();
        return 2;
      }
      if (!options.quiet)
        std::fprintf(stderr, "paradrop: %s; running headless\n", opening.error.c_str());
    }
  }
  if (presenter)
    presenter->setWatching(run->replaying() || pilot != nullptr);
  if (pilot != nullptr)
    pilot->attach(engine);

  // The frame-rate cap is the player's setting, kept by the engine's pacer; a presenter's own
  // cap (--max-fps) overrides it for the run.
  std::optional<platform::FramePacer> ownCap;
  if (presenter && presenter->frameRateCap()) {
    ownCap.emplace(engine);
    ownCap->setTargetFrameRate(*presenter->frameRateCap());
  }
  const bool realTime = presenter && presenter->realTime();
  FrameClock clock =
      realTime ? FrameClock::realTime(run->fixedStep(),
                                      ownCap ? *ownCap : engine.system<platform::FramePacer>())
               : FrameClock::fixedStep(run->fixedStep());
  const Limit limit =
      limitFor(options, *run, presenter.get(), !realTime && !run->replaying(), pilot != nullptr);

  double firstFrameMs = 0.0;
  const auto loop0 = Clock::now();
  while (!limit.reached(*run) && !run->stopRequested()) {
    // A replay's frames last what they lasted when recorded, shown in a window or not.
    const double seconds =
        run->replayedFrameSeconds().value_or(limit.clipped(*run, clock.nextFrameSeconds()));
    if (presenter && !presenter->beginFrame(seconds))
      break;
    if (pilot != nullptr && !pilot->beforeFrame())
      break;
    run->runFrame(seconds);
    if (presenter)
      presenter->endFrame();
    if (run->framesRun() == 1)
      firstFrameMs = msSince(t0);
    clock.pace();
  }
  const double loopMs = msSince(loop0);
  if (pilot != nullptr)
    pilot->runEnded();
  int code = run->finish();
  if (presenter) {
    const int shown = presenter->finish(run->framesRun());
    code = code == 0 ? shown : code;
  }
  std::fprintf(
      pilot != nullptr ? stderr : stdout,
      "paradrop: ran %llu frames (%.2f s of game time) in %.1f ms; first frame after %.2f ms\n",
      static_cast<unsigned long long>(run->framesRun()), engine.time().time(), loopMs,
      firstFrameMs);
  std::fflush(stdout);
  if (code == 0 && pilot != nullptr)
    code = pilot->exitCode();
  return code;
}

}  // namespace

}  // namespace app
