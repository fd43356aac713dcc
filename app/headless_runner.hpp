#pragma once
// Runs the engine at a fixed step without a window: for tests, simulation and timing.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct HeadlessOptions {
  std::optional<std::uint64_t> frames;
  std::optional<double> seconds;  // of unscaled time; 10 when neither limit is given
  std::uint64_t seed = 1;
  std::optional<std::filesystem::path> dataDir;
  std::string scene = "demo";
  double fps = 60.0;
  int movers = 200;
  std::optional<std::filesystem::path> record;  // write the run's input here at its end
  std::optional<std::filesystem::path> replay;  // feed this recording's input back
};

// Returns the process exit code: 0 when the run completes (or the game quits), 2 when it
// could not start.
int runHeadless(const HeadlessOptions& options);

}  // namespace app
