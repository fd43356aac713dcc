#pragma once
// The diagnostic log: the fixed information and error lines the game writes, echoed to stderr,
// appended to a file in the data folder, and optionally kept in memory so tests can assert on
// exact lines.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace spdlog {
class logger;
}

namespace platform {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
  bool operator==(const LogLine&) const = default;
};

class Log {
 public:
  Log();
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void info(std::string_view text);
  void error(std::string_view text);
  void write(LogLevel level, std::string_view text);

  // Echo to stderr (on by default).
  void setEchoToStderr(bool on);
  // Appends every following line to `file`; false (and an error line) when it cannot be opened.
  bool openFile(const std::filesystem::path& file);
  void closeFile();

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
  bool capture_ = false;
  std::vector<LogLine> captured_;
  std::filesystem::path filePath_;
  std::shared_ptr<spdlog::logger> logger_;
};

}  // namespace platform
