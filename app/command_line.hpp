#pragma once
// The command line of `paradrop`: the run's options and the tools' subcommands, read strictly.
// A bad value never starts a run that would go on for ever or overflow: it is a message that
// names the option and its allowed range, and exit code 2.

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/autopilot/autopilot_options.hpp"
#include "app/run/run_options.hpp"

namespace CLI {
class App;
class Validator;
}  // namespace CLI

namespace app {

inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 2;  // a bad command line, or a run that could not start

// The limits of the options, far beyond any real use and far inside what the arithmetic holds.
inline constexpr std::uint64_t kMaxFrames = 100'000'000;
inline constexpr double kMaxSeconds = 1'000'000.0;
inline constexpr double kMinFps = 1.0;
inline constexpr double kMaxFps = 1000.0;
inline constexpr int kMaxMovers = 100'000;

enum class Tool { None, SaveShow, SaveVerify, PrefsList, Drive, NavMeshes };

struct CommandLine {
  RunOptions run;          // the run, or for Tool::Drive the driver's session
  bool headless = false;   // --headless: never a window
  bool autopilot = false;  // the bot plays the run (headless unless a window is asked for)
  AutopilotOptions pilot;
  Tool tool = Tool::None;
  std::filesystem::path toolDataFolder;  // the folder a tool looks at, resolved
  std::filesystem::path toolFile;        // the file a tool writes (Tool::NavMeshes)
};

// Either the command to carry out, or the exit code to leave with at once: 0 after --help or
// --version (printed to `out`), 2 after a bad command line (explained on `err`).
struct ParsedCommandLine {
  std::optional<CommandLine> command;
  int exitCode = kExitOk;
};
// The check of an option naming a file the run writes (a log, a recording, a picture): missing or
// a regular file, never a folder, a pipe or a device.
CLI::Validator outputFile();

// `addMore` lets a front end add its own options (the window's) to the same command line.
ParsedCommandLine parseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err,
                                   const std::function<void(CLI::App&)>& addMore = {});

}  // namespace app
