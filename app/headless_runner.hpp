#pragma once
// Runs the engine at a fixed step without a window: for tests, simulation and timing.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/engine/log_level.hpp"
#include "scenes/catalogue.hpp"

namespace platform {
class Engine;
}

namespace app {

struct HeadlessOptions {
  std::optional<std::uint64_t> frames;
  std::optional<double> seconds;  // of unscaled time; 10 when neither limit is given
  std::uint64_t seed = 1;
  std::optional<std::filesystem::path> dataDir;
  std::string scene{scenes::kFirstScene};
  double fps = 60.0;
  int movers = 200;
  std::optional<std::filesystem::path> record;  // write the run's input here at its end
  std::optional<std::filesystem::path> replay;  // feed this recording's input back
  platform::LogLevel logLevel = platform::LogLevel::Info;
  bool quiet = false;                            // only errors on stderr
  std::optional<std::filesystem::path> logFile;  // else paradrop.log in the data folder
  std::string firstLogLine;                      // the run's first line: version, seed, options
};

// Something that plays a headless run between its frames (the autopilot): it writes the input
// state before each frame, as any front end does, so a recording of the run keeps its writes.
class FramePilot {
 public:
  virtual ~FramePilot() = default;
  // The start scene is loaded; the first frame has not run.
  virtual void attach(platform::Engine& engine) = 0;
  // Before each frame; false ends the run (the pilot is done).
  virtual bool beforeFrame() = 0;
  // The run is over (the pilot is done, or a limit or a signal stopped it first).
  virtual void runEnded() = 0;
  // The pilot's verdict on the run, 0 when it got what it came for.
  virtual int exitCode() const = 0;
};

// Returns the process exit code: 0 when the run completes (or the game quits), 1 when its
// recording could not be written, 2 when it could not start, 128 + the signal when SIGINT or
// SIGTERM stopped it. A stopping signal ends the run after the current frame, and the run then
// writes what it held back (a save or preference changes that could not be written earlier) and
// flushes the log; a second signal meanwhile ends the process at once, which cannot tear a file, as
// every write is atomic.
//
// With a pilot the run has no time limit of its own (--frames and --seconds still cap it), the
// summary line goes to stderr (stdout is the pilot's), and a run that ends well exits with the
// pilot's code.
int runHeadless(const HeadlessOptions& options, FramePilot* pilot = nullptr);

}  // namespace app
