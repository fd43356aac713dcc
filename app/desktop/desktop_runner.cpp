#include "app/desktop/desktop_runner.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "app/desktop/desktop_session.hpp"
#include "core/save_on_quit.hpp"
#include "platform/engine/frame_pacer.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_manager.hpp"
#include "scenes/catalogue.hpp"

namespace app {

namespace {
using Clock = std::chrono::steady_clock;
// Frames drawn for a screenshot when --frames is not given.
constexpr std::uint64_t kScreenshotFrames = 60;
// A frame that took longer than this (a stall, a dragged window) counts as this long, so the
// game does not jump.
constexpr double kLongestFrame = 0.25;
}  // namespace

int runWindow(const HeadlessOptions& common, const WindowOptions& window) {
  if (!(common.fps > 0.0)) {
    std::fprintf(stderr, "paradrop: --fps must be a positive number\n");
    return 2;
  }
  platform::EngineConfig config;
  config.fixedStep = 1.0 / common.fps;
  config.seed = common.seed;
  if (common.dataDir)
    config.dataDir = *common.dataDir;
  config.logLevel = common.logLevel;
  config.quietStderr = common.quiet;
  if (common.logFile)
    config.logFile = *common.logFile;
  config.firstLogLine = common.firstLogLine;

  std::string error;
  const bool screenshot = window.screenshot.has_value();
  auto session = DesktopSession::open(window, config, !screenshot, error);
  if (!session) {
    std::fprintf(stderr, "paradrop: %s; running headless\n", error.c_str());
    return runHeadless(common);
  }
  platform::Engine& engine = session->engine();
  scenes::registerAll(engine, {.benchMovers = common.movers});
  engine.scenes().setLoadListener([&engine](const std::string& name, platform::LoadMode mode) {
    engine.log().info(
        std::string(mode == platform::LoadMode::Additive ? "Scene added: " : "Scene loaded: ") +
        name);
  });
  if (!engine.scenes().loadImmediately(common.scene))
    return 2;

  if (screenshot) {
    // Fixed steps, so the same command gives the same picture.
    const std::uint64_t frames = common.frames.value_or(kScreenshotFrames);
    for (std::uint64_t i = 0; i < frames && session->frame(config.fixedStep); ++i) {
    }
    const Picture picture = session->frontEnd().picture();
    if (!writePng(*window.screenshot, picture, error)) {
      std::fprintf(stderr, "paradrop: %s\n", error.c_str());
      return 1;
    }
    std::printf("paradrop: wrote %s (%dx%d) after %llu frames\n", window.screenshot->c_str(),
                picture.width, picture.height, static_cast<unsigned long long>(frames));
    return 0;
  }

  // The frame-rate cap is the player's setting, kept by the engine's pacer; --max-fps overrides
  // it for the run with a pacer of its own.
  std::optional<platform::FramePacer> commandLineCap;
  if (window.maxFps) {
    commandLineCap.emplace(engine);
    commandLineCap->setTargetFrameRate(*window.maxFps);
  }
  platform::FramePacer& pacer =
      commandLineCap ? *commandLineCap : engine.system<platform::FramePacer>();
  const auto start = Clock::now();
  auto last = start;
  std::uint64_t ran = 0;
  double dt = config.fixedStep;
  while (session->frame(dt)) {
    ++ran;
    if (common.frames && ran >= *common.frames)
      break;
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    const double due = pacer.frameStartTime(elapsed);
    if (due > elapsed) {
      std::this_thread::sleep_until(
          start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(due)));
    }
    const auto now = Clock::now();
    dt = std::min(std::chrono::duration<double>(now - last).count(), kLongestFrame);
    last = now;
  }
  // Closing the window (or SDL's SIGINT/SIGTERM, which arrive as a quit event) writes what the
  // run still holds back, as the headless runner's end does.
  game::saveHeldBackState(engine);
  std::printf("paradrop: window closed after %llu frames (%.2f s of game time)\n",
              static_cast<unsigned long long>(ran), engine.time().time());
  return 0;
}

}  // namespace app
