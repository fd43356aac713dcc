#pragma once
// One run of the game, whoever plays it and whatever shows it: the engine set up from the run's
// options (seed, step, data folder, log, catalogue, start scene), a recording fed back or kept,
// the frames it runs, and its end (what was held back written, the recording written). The
// headless runner, the window, the driver and the autopilot all run their frames through one.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/run/run_options.hpp"
#include "app/run/stop_signals.hpp"
#include "platform/input/input_recording.hpp"
#include "platform/storage/folder_lock.hpp"

namespace platform {
class Engine;
}

namespace app {

class GameRun {
 public:
  // Null when the run cannot start (a recording that cannot be read, an unknown start scene, a
  // bad step rate): the reason is on stderr, after `tool` ("paradrop", "paradrop drive").
  // `openEnded`, when given, says in the first log line how long the run lasts.
  static std::unique_ptr<GameRun> start(const RunOptions& options, std::string_view openEnded = {},
                                        const std::string& tool = "paradrop");
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  platform::Engine& engine() { return *engine_; }
  double fixedStep() const;
  bool replaying() const { return replay_.has_value(); }
  // How many frames the replayed run ran, when its recording says.
  std::optional<std::uint64_t> replayFrames() const { return replayFrames_; }

  // The length the coming frame must have: a replay's recorded one (the fixed step when the
  // recording kept none for it); nullopt when the caller's clock decides.
  std::optional<double> replayedFrameSeconds();
  // One frame of `seconds` of unscaled time: a replay's writes for it first, then the engine's
  // frame; a recording keeps the frame's length when it is not the fixed step.
  void runFrame(double seconds);
  std::uint64_t framesRun() const { return frames_; }
  double secondsRun() const { return seconds_; }

  // A stop signal arrived, or the game quit.
  bool stopRequested() const;
  int stopSignal() const { return StopSignals::received(); }

  // Ends the run: says why if a signal stopped it, writes what was held back, the recording
  // (with the frames run), and flushes the log. 128 + the signal after a signal, else 1 when
  // the recording could not be written, else 0.
  int finish();

 private:
  GameRun() = default;
  // The body of start(): false, with the reason on stderr, when the run cannot start.
  bool setUp(const RunOptions& options, std::string_view openEnded, const std::string& tool);

  std::string tool_;
  RunOptions options_;
  // Held for the whole run, and let go of last: the engine's teardown still writes the folder.
  std::optional<platform::FolderLock> lock_;
  std::optional<platform::RecordingWriter> recording_;
  // Before the engine, so the handlers are in place before anything can be written.
  std::unique_ptr<StopSignals> signals_;
  std::unique_ptr<platform::Engine> engine_;
  std::optional<platform::InputReplay> replay_;
  std::optional<std::uint64_t> replayFrames_;
  std::uint64_t frames_ = 0;
  double seconds_ = 0.0;
  bool finished_ = false;
};

}  // namespace app
