/*
 * Renders a run's options as a single line of text for the log, with helpers for numbers and
 * arguments.
 */
#include "app/run/run_options.hpp"

#include <iomanip>
#include <sstream>

#include "app/version.hpp"
#include "platform/engine/log.hpp"

namespace app {

namespace {

// Fifteen significant digits with no trailing zeros: 60.0 prints as 60 and 0.1 as 0.1.
std::string shown(double number) {
  std::ostringstream text;
  text << std::setprecision(15) << number;
  return text.str();
}

// An argument that is empty or holds a space, tab or quote goes in single quotes, so its bounds
// stay visible; an inner quote closes, escapes and reopens them, as it's gives 'it'\''s'.
std::string quotedArgument(std::string_view argument) {
  if (!argument.empty() && argument.find_first_of(" \t'\"") == std::string_view::npos)
    return std::string(argument);
  std::string text = "'";
  for (const char c : argument)
    text += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return text + "'";
}

}  // namespace

std::string firstLogLine(const RunOptions& run, std::string_view openEnded) {
  std::string line = versionText() + ": seed " + std::to_string(run.seed) + ", scene " + run.scene +
                     ", " + shown(run.fps) + " fps, ";
  // The first match wins: a frame count hides a limit in seconds, and either hides a replay's
  // length.
  if (!openEnded.empty())
    line += openEnded;
  else if (run.frames)
    line += std::to_string(*run.frames) + " frames";
  else if (run.seconds)
    line += shown(*run.seconds) + " s";
  else if (run.replay)
    line += "as long as the recording";
  else
    line += shown(kDefaultRunSeconds) + " s";
  line += ", log level " + std::string(platform::logLevelName(run.logLevel)) + "; options:";
  for (const std::string& argument : run.arguments)
    line += " " + quotedArgument(argument);
  if (run.arguments.empty())
    line += " (none)";
  return line;
}

}  // namespace app
