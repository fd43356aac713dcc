#include "app/run/game_run.hpp"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <new>
#include <system_error>

#include "app/navmeshes/shipped_navmeshes.hpp"
#include "core/save_on_quit.hpp"
#include "platform/engine/app_services.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/input/input.hpp"
#include "platform/storage/folder_lock.hpp"
#include "platform/ui/ui_system.hpp"
#include "scenes/catalogue.hpp"

namespace app {

std::unique_ptr<GameRun> GameRun::start(const RunOptions& options, std::string_view openEnded,
                                        const std::string& tool) {
  std::unique_ptr<GameRun> run(new GameRun());
  try {
    return run->setUp(options, openEnded, tool) ? std::move(run) : nullptr;
  } catch (const std::bad_alloc&) {
    // Out of memory half way through: taking the half-made engine apart could need memory
    // too, inside its destructor, where a failure ends the process uncaught. The caller says
    // why and leaves at once, so the run is let go of as it stands.
    (void)run.release();
    throw;
  }
}

bool GameRun::setUp(const RunOptions& options, std::string_view openEnded,
                    const std::string& tool) {
  tool_ = tool;
  options_ = options;
  RunOptions& effective = options_;
  if (!(effective.fps > 0.0) || !std::isfinite(effective.fps)) {
    std::fprintf(stderr, "%s: --fps must be a positive number\n", tool.c_str());
    return false;
  }
  if (options.replay) {
    std::string error;
    auto recording = platform::readRecording(*options.replay, error);
    if (!recording) {
      std::fprintf(stderr, "%s: --replay: %s\n", tool.c_str(), error.c_str());
      return false;
    }
    // A replay repeats its run: its seed, start scene and step, whatever else was asked.
    effective.seed = recording->seed;
    effective.scene = recording->scene;
    if (recording->fps)
      effective.fps = *recording->fps;
    replayFrames_ = recording->frames;
    replay_.emplace(std::move(recording->events), std::move(recording->frameLengths));
  }
  // One run a data folder, before anything is read from it: two runs on one folder would each
  // save what they loaded over the other's progress. A folder under a file, or one that cannot
  // be made, would run a game that saves nothing.
  auto lock = platform::FolderLock::take(platform::resolveDataFolder(effective.dataDir));
  if (lock.outcome == platform::FolderLockOutcome::HeldElsewhere ||
      lock.outcome == platform::FolderLockOutcome::FolderUnusable) {
    std::fprintf(stderr, "%s: %s\n", tool.c_str(), lock.message.c_str());
    return false;
  }
  lock_ = std::move(lock.lock);
  if (effective.record) {
    recording_.emplace(*effective.record, effective.seed, effective.scene, effective.fps);
    if (!recording_->ok()) {
      std::fprintf(stderr, "%s: --record: %s\n", tool.c_str(), recording_->error().c_str());
      return false;
    }
  }
  signals_ = std::make_unique<StopSignals>();

  platform::EngineConfig config;
  config.fixedStep = 1.0 / effective.fps;
  config.seed = effective.seed;
  if (effective.dataDir)
    config.dataDir = *effective.dataDir;
  config.logLevel = effective.logLevel;
  config.quietStderr = effective.quiet;
  config.captureLog = effective.captureLog;
  if (effective.logFile)
    config.logFile = *effective.logFile;
  config.firstLogLine = firstLogLine(effective, openEnded);
  engine_ = std::make_unique<platform::Engine>(config);
  platform::Engine& engine = *engine_;
  if (lock.outcome == platform::FolderLockOutcome::Unavailable)
    engine.log().warn(lock.message);
  // Before any scene: a battlefield that loads finds its mesh among them instead of baking it.
  loadShippedNavMeshesOnce(engine.log());

  scenes::registerAll(engine, {.benchMovers = effective.movers});
  engine.scenes().setLoadListener([&engine](const std::string& name, platform::LoadMode mode) {
    engine.log().info(
        std::string(mode == platform::LoadMode::Additive ? "Scene added: " : "Scene loaded: ") +
        name);
  });
  if (!engine.scenes().loadImmediately(effective.scene)) {
    std::fprintf(stderr, "%s: no scene named '%s'\n", tool.c_str(), effective.scene.c_str());
    finished_ = true;  // nothing ran, nothing to write
    return false;
  }
  // The widgets take the taps a replay feeds back; nothing else may have made them yet.
  (void)engine.system<platform::UiSystem>();
  engine.system<platform::Input>().setRecording(recording_.has_value());
  return true;
}

GameRun::~GameRun() {
  // The engine goes before the signal handlers: its objects' last hooks may still log.
  engine_.reset();
  signals_.reset();
}

double GameRun::fixedStep() const {
  return engine_->config().fixedStep;
}

std::optional<double> GameRun::replayedFrameSeconds() {
  if (!replay_)
    return std::nullopt;
  return replay_->frameSeconds(engine_->time().frameCount()).value_or(fixedStep());
}

void GameRun::runFrame(double seconds) {
  const std::uint64_t frame = engine_->time().frameCount();
  auto& input = engine_->system<platform::Input>();
  if (replay_)
    replay_->feed(input, frame);
  if (recording_) {
    // The writes so far go to the file as the run goes, so a long run holds no more than a
    // frame's worth of them.
    recording_->append(input.takeRecorded());
    if (seconds != fixedStep())
      recording_->append(platform::FrameLength{frame, seconds});
  }
  engine_->runFrame(seconds);
  ++frames_;
  seconds_ += seconds;
}

bool GameRun::stopRequested() const {
  return StopSignals::received() != 0 || engine_->app().quitRequested();
}

int GameRun::finish() {
  if (finished_)
    return 0;
  finished_ = true;
  platform::Engine& engine = *engine_;
  const int stoppedBy = StopSignals::received();
  if (stoppedBy != 0) {
    engine.log().info(std::string("Stopping on ") + StopSignals::name(stoppedBy) +
                      ": writing what was held back");
  }
  game::saveHeldBackState(engine);
  int code = stoppedBy != 0 ? 128 + stoppedBy : 0;
  if (recording_) {
    recording_->append(engine.system<platform::Input>().takeRecorded());
    if (!recording_->commit(frames_)) {
      std::fprintf(stderr, "%s: --record: %s\n", tool_.c_str(), recording_->error().c_str());
      code = code == 0 ? 1 : code;
    }
  }
  engine.log().flush();
  return code;
}

}  // namespace app
