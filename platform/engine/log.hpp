#pragma once
// The diagnostic log: the fixed lines the game writes at four levels, echoed to stderr, appended
// to a rotating file in the data folder, and optionally kept in memory so tests can assert on
// exact lines.

#include <cstddef>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/log_level.hpp"

namespace spdlog {
class logger;
}

namespace platform {

// "debug", "info", "warn" or "error"; nullopt for any other text.
std::optional<LogLevel> logLevelNamed(std::string_view name);
std::string_view logLevelName(LogLevel level);

// The type of an exception, for a log line: its message may quote a file or a player's data.
std::string exceptionType(const std::exception& e);

struct LogLine {
  LogLevel level;
  std::string text;
  bool operator==(const LogLine&) const = default;
};

class Log {
 public:
  // The log file is rotated past this size: paradrop.log holds the latest lines, paradrop.1.log
  // to paradrop.3.log the older ones.
  static constexpr std::size_t kMaxFileBytes = 1024 * 1024;
  static constexpr std::size_t kKeptFiles = 3;

  Log();
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void debug(std::string_view text);
  void info(std::string_view text);
  void warn(std::string_view text);
  void error(std::string_view text);
  void write(LogLevel level, std::string_view text);

  // Lines below `level` reach neither stderr nor the file (Info by default). Captured lines are
  // kept at every level.
  void setLevel(LogLevel level);
  LogLevel level() const { return level_; }
  // Echo to stderr (on by default); `minimum` raises the level for stderr alone (Error for a
  // quiet run, whose file still gets every line of its level).
  void setEchoToStderr(bool on, LogLevel minimum = LogLevel::Debug);
  // Appends every following line to `file`, created readable by its owner only and rotated at
  // kMaxFileBytes. False when it cannot be opened: with `problem` the reason goes there,
  // otherwise it is an error line.
  bool openFile(const std::filesystem::path& file, std::string* problem = nullptr);
  void closeFile();
  // Pushes every line written so far to its file; lines are flushed as they are written, this
  // is for the end of a run.
  void flush();

  // Keeping lines in memory is off by default so long runs do not grow.
  void setCapture(bool on);
  const std::vector<LogLine>& lines() const { return captured_; }
  std::size_t count(std::string_view text) const;
  std::size_t countErrors() const;
  bool contains(std::string_view text) const { return count(text) > 0; }
  void clearCaptured() { captured_.clear(); }

 private:
  void rebuildLogger();

  bool echo_ = true;
  LogLevel echoMinimum_ = LogLevel::Debug;
  LogLevel level_ = LogLevel::Info;
  bool capture_ = false;
  std::vector<LogLine> captured_;
  std::filesystem::path filePath_;
  std::shared_ptr<spdlog::logger> logger_;
};

}  // namespace platform
