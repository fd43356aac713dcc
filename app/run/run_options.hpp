#pragma once
// What one run of the game is asked to do. Every way of running it (headless, in a window, under
// the driver, with the autopilot at the controls) takes the same options and gives them the same
// meaning.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/log_level.hpp"
#include "scenes/catalogue.hpp"

namespace app {

// Seconds of unscaled time a headless run lasts when no limit is given.
inline constexpr double kDefaultRunSeconds = 10.0;

struct RunOptions {
  std::optional<std::uint64_t> frames;
  // Of unscaled time. Without either limit a headless run lasts kDefaultRunSeconds, a replay as
  // long as its recording, a window until it is closed, and a piloted run until the pilot is done.
  std::optional<double> seconds;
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
  bool captureLog = false;                       // keep the log in memory too (the driver's "log")
  // The command line as given (without the program's name), for the run's first log line.
  std::vector<std::string> arguments;
};

// The run's first log line: the version, the seed and start scene it really uses (a replay's
// own), the main settings and the command line as given. `openEnded`, when given, says how long
// the run lasts instead of its limits ("until the window is closed").
std::string firstLogLine(const RunOptions& options, std::string_view openEnded = {});

// Something that plays a run between its frames (the autopilot): it writes the input state
// before each frame, as any front end does, so a recording of the run keeps its writes.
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

}  // namespace app
