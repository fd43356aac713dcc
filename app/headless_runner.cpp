/*
 * Runs the game without a window for a set number of frames, or until a pilot, the game or a stop
 * signal ends it. Before each frame a replay feeds its input first and the pilot acts second.
 * Every way out of the loop leads through the same ending: the pilot is told, held-back state is
 * saved, the timing line is printed and a requested recording is written. The exit code is settled
 * along that path, with a signal ranking first.
 */
#include "app/headless_runner.hpp"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>

#include "core/save_on_quit.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_recording.hpp"
#include "platform/ui/ui_system.hpp"
#include "scenes/catalogue.hpp"

namespace app {

namespace {
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// A piloted run ends when its pilot is done; this only keeps the count finite.
constexpr std::uint64_t kNoFrameLimit = UINT64_MAX;

// Holds the number of the signal that arrived, or 0 for none. A handler may write this type
// without a data race, and the frame loop polls it.
volatile std::sig_atomic_t gStopSignal = 0;

extern "C" void onStopSignal(int signal) {
  // A second signal while the run winds down: leave now. Every file write is atomic, so this
  // leaves each file old or new, never torn.
  if (gStopSignal != 0)
    ::_exit(128 + signal);
  gStopSignal = signal;
}

// SIGINT and SIGTERM end the run after the current frame while this lives.
class StopSignals {
 public:
  // Clears the flag so that a signal from an earlier run does not end this one at once, and keeps
  // the previous handlers for the destructor to put back.
  StopSignals() {
    gStopSignal = 0;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, &previousInt_);
    ::sigaction(SIGTERM, &action, &previousTerm_);
  }
  ~StopSignals() {
    ::sigaction(SIGINT, &previousInt_, nullptr);
    ::sigaction(SIGTERM, &previousTerm_, nullptr);
  }
  // A copy would restore the old handlers a second time, possibly while the original still relies
  // on its own.
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  struct sigaction previousInt_ {};
  struct sigaction previousTerm_ {};
};

const char* signalName(int signal) {
  return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}

}  // namespace

int runHeadless(const HeadlessOptions& options, FramePilot* pilot) {
  const auto t0 = Clock::now();
  // Written as a negated comparison so that NaN is refused along with zero and negative values;
  // infinity needs the separate test.
  if (!(options.fps > 0.0) || !std::isfinite(options.fps)) {
    std::fprintf(stderr, "paradrop: --fps must be a positive number\n");
    return 2;
  }
  std::optional<platform::InputRecording> replay;
  if (options.replay) {
    std::string error;
    replay = platform::readRecording(*options.replay, error);
    if (!replay) {
      std::fprintf(stderr, "paradrop: --replay: %s\n", error.c_str());
      return 2;
    }
  }
  platform::EngineConfig config;
  config.fixedStep = 1.0 / options.fps;
  // A replay repeats its run: its seed and start scene, whatever else was asked.
  config.seed = replay ? replay->seed : options.seed;
  if (options.dataDir)
    config.dataDir = *options.dataDir;
  config.logLevel = options.logLevel;
  config.quietStderr = options.quiet;
  if (options.logFile)
    config.logFile = *options.logFile;
  config.firstLogLine = options.firstLogLine;
  // Declared before the engine and so destroyed after it: a signal during scene loading or engine
  // teardown still reaches this handler.
  const StopSignals stopSignals;
  platform::Engine engine(config);

  scenes::registerAll(engine, {.benchMovers = options.movers});
  engine.scenes().setLoadListener([&engine](const std::string& name, platform::LoadMode mode) {
    engine.log().info(
        std::string(mode == platform::LoadMode::Additive ? "Scene added: " : "Scene loaded: ") +
        name);
  });
  const std::string scene = replay ? replay->scene : options.scene;
  if (!engine.scenes().loadImmediately(scene))
    return 2;
  auto& input = engine.system<platform::Input>();
  // The widgets take the taps a replay feeds back; nothing else may have made them yet.
  (void)engine.system<platform::UiSystem>();
  input.setRecording(options.record.has_value());
  std::optional<platform::InputReplay> feeder;
  if (replay)
    feeder.emplace(std::move(replay->events));

  // Attached once the start scene is loaded and Input and the UI system exist, so the pilot can
  // use them from the start.
  if (pilot != nullptr)
    pilot->attach(engine);

  std::uint64_t frames = 0;
  // An explicit frame count wins over seconds. A pilot with neither runs until it finishes;
  // without a pilot the default is 10 seconds, which is 600 frames at 60 fps.
  if (options.frames) {
    frames = *options.frames;
  } else if (pilot != nullptr && !options.seconds) {
    frames = kNoFrameLimit;
  } else {
    const double secs = options.seconds.value_or(10.0);
    // The small allowance keeps rounding error in the product from adding a frame, while a real
    // fraction still rounds up: 0.51 seconds at 60 fps is 30.6 and runs 31.
    frames = static_cast<std::uint64_t>(std::ceil(secs * options.fps - 1e-9));
  }

  double firstFrameMs = 0.0;
  const auto loop0 = Clock::now();
  std::uint64_t ran = 0;
  for (; ran < frames && !engine.app().quitRequested() && gStopSignal == 0; ++ran) {
    if (feeder)
      feeder->feed(input, engine.time().frameCount());
    // A pilot that returns false ends the run before this frame, which is neither run nor counted.
    if (pilot != nullptr && !pilot->beforeFrame())
      break;
    engine.runFrame();
    // Measured from entry to the function, so it includes engine creation and scene loading, which
    // the loop time leaves out.
    if (ran == 0)
      firstFrameMs = msSince(t0);
  }
  const double loopMs = msSince(loop0);
  if (pilot != nullptr)
    pilot->runEnded();
  // Read once, so that the log line and the exit code agree even if a first signal arrives after
  // this point.
  const int stoppedBy = gStopSignal;
  if (stoppedBy != 0) {
    engine.log().info(std::string("Stopping on ") + signalName(stoppedBy) +
                      ": writing what was held back");
  }
  game::saveHeldBackState(engine);
  std::fprintf(
      pilot != nullptr ? stderr : stdout,
      "paradrop: ran %llu frames (%.2f s of game time) in %.1f ms; first frame after %.2f ms\n",
      static_cast<unsigned long long>(ran), engine.time().time(), loopMs, firstFrameMs);
  std::fflush(stdout);
  // A signal gives 128 plus its number, so SIGINT (2) returns 130. The pilot's code counts if no
  // signal came, and a failed recording turns the result into 1 if it would otherwise be 0.
  int code = stoppedBy != 0 ? 128 + stoppedBy : 0;
  if (code == 0 && pilot != nullptr)
    code = pilot->exitCode();
  if (options.record) {
    std::string error;
    if (!platform::writeRecording(*options.record, {config.seed, scene, input.recorded()}, error)) {
      std::fprintf(stderr, "paradrop: --record: %s\n", error.c_str());
      code = code == 0 ? 1 : code;
    }
  }
  engine.log().flush();
  return code;
}

}  // namespace app
