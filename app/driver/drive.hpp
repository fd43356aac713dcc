#pragma once
// `paradrop drive`: the game headless under a program's control, one JSON request per line on
// the input stream and one JSON reply per line on the output stream (docs/DRIVER.md).

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace app {

struct DriveOptions {
  std::optional<std::filesystem::path> dataDir;
  std::uint64_t seed = 1;
  // Empty: the game's first scene, the splash screen.
  std::string scene;
  std::optional<std::filesystem::path> record;  // write the session's input here at its end
  std::optional<std::filesystem::path> replay;  // feed this recording's input back
};

// Returns the process exit code: 0 after "quit" or the end of the input, 2 when the session
// could not start (an unknown scene, an unreadable recording).
int runDriver(const DriveOptions& options, std::istream& in, std::ostream& out);

}  // namespace app
