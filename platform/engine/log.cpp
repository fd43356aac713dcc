#include "platform/engine/log.hpp"

#include <cxxabi.h>
#include <fcntl.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <typeinfo>

#include "platform/engine/file_kind.hpp"

namespace platform {

namespace {

constexpr mode_t kOwnerOnly = 0600;

spdlog::level::level_enum spdlogLevel(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return spdlog::level::debug;
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warn:
      return spdlog::level::warn;
    // Error leaves the switch to share the last return, which also covers a value outside the
    // enum.
    case LogLevel::Error:
      break;
  }
  return spdlog::level::err;
}

// The log can tell how a player's game went, so it is as private as the save: the file is made
// owner-only before the sink opens it, and kept so after every rotation. Only a regular file
// will do: a pipe would hold the game in open() until something reads it (O_NONBLOCK makes that
// open fail or return at once), and the rotation renames the file, which no device survives.
std::optional<std::string> makePrivateFile(const std::filesystem::path& file) {
  const int fd = ::open(
      file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, kOwnerOnly);
  if (fd < 0) {
    const int error = errno;
    if (const FileKindCheck kind = examineFile(file); kind.kind == FileKind::NotRegularFile)
      return kind.reason;
    return std::generic_category().message(error);
  }
  if (const FileKindCheck kind = examineOpenFile(fd); kind.kind != FileKind::RegularFile) {
    ::close(fd);
    return kind.reason;
  }
  const bool made = ::fchmod(fd, kOwnerOnly) == 0;
  const int error = errno;
  ::close(fd);
  if (!made)
    return std::generic_category().message(error);
  return std::nullopt;
}

}  // namespace

std::optional<LogLevel> logLevelNamed(std::string_view name) {
  for (const LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warn, LogLevel::Error}) {
    if (logLevelName(level) == name)
      return level;
  }
  return std::nullopt;
}

std::string_view logLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warn:
      return "warn";
    case LogLevel::Error:
      break;
  }
  return "error";
}

std::string exceptionType(const std::exception& e) {
  const char* mangled = typeid(e).name();
  int status = 0;
  // The demangler allocates its result with malloc, hence the free below; on failure the mangled
  // name is used instead.
  char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && readable != nullptr ? readable : mangled;
  std::free(readable);
  return name;
}

Log::Log() {
  rebuildLogger();
}
Log::~Log() = default;

void Log::debug(std::string_view text) {
  write(LogLevel::Debug, text);
}
void Log::info(std::string_view text) {
  write(LogLevel::Info, text);
}
void Log::warn(std::string_view text) {
  write(LogLevel::Warn, text);
}
void Log::error(std::string_view text) {
  write(LogLevel::Error, text);
}

void Log::write(LogLevel level, std::string_view text) {
  // Capture comes before the level check, so a Debug line is kept even at level Info.
  if (capture_)
    captured_.push_back({level, std::string(text)});
  if (logger_->sinks().empty() || level < level_)
    return;
  // The text is passed as an argument, not as the format, so braces in it are written as they are.
  logger_->log(spdlogLevel(level), "{}", text);
}

void Log::setLevel(LogLevel level) {
  if (level_ == level)
    return;
  level_ = level;
  rebuildLogger();
}

void Log::setEchoToStderr(bool on, LogLevel minimum) {
  // An unchanged setting returns early, which spares closing and reopening the file.
  if (echo_ == on && echoMinimum_ == minimum)
    return;
  echo_ = on;
  echoMinimum_ = minimum;
  rebuildLogger();
}

bool Log::openFile(const std::filesystem::path& file, std::string* problem) {
  const auto fail = [&](const std::string& reason) {
    // The path is cleared first so that the rebuild does not try the same file again, and the
    // error line below then goes through a logger without it.
    filePath_.clear();
    rebuildLogger();
    const std::string text = "Log file " + file.string() + " could not be opened (" + reason + ")";
    if (problem != nullptr)
      *problem = text;
    else
      error(text);
    return false;
  };
  if (const auto reason = makePrivateFile(file))
    return fail(*reason);
  filePath_ = file;
  // Opening the file sink can throw. logger_ is assigned only after the sinks are made, so the
  // previous logger is still in place when fail runs.
  try {
    rebuildLogger();
    return true;
  } catch (const std::exception& e) {
    return fail("the log library refused it: " + exceptionType(e));
  }
}

void Log::closeFile() {
  filePath_.clear();
  rebuildLogger();
}

void Log::flush() {
  logger_->flush();
}

void Log::setCapture(bool on) {
  capture_ = on;
}

std::size_t Log::count(std::string_view text) const {
  return static_cast<std::size_t>(std::count_if(captured_.begin(), captured_.end(),
                                                [&](const LogLine& l) { return l.text == text; }));
}

std::size_t Log::countErrors() const {
  return static_cast<std::size_t>(
      std::count_if(captured_.begin(), captured_.end(),
                    [](const LogLine& l) { return l.level == LogLevel::Error; }));
}

void Log::rebuildLogger() {
  std::vector<spdlog::sink_ptr> sinks;
  if (echo_) {
    auto s = std::make_shared<spdlog::sinks::stderr_sink_st>();
    s->set_pattern("[%l] %v");
    // The stricter level wins: level Info with minimum Error shows errors only, level Warn with
    // minimum Debug shows warnings and errors.
    s->set_level(spdlogLevel(std::max(level_, echoMinimum_)));
    sinks.push_back(std::move(s));
  }
  if (!filePath_.empty()) {
    spdlog::file_event_handlers handlers;
    // A file that rotation starts afresh is made by the library; it is narrowed at once.
    handlers.after_open = [](const spdlog::filename_t&, std::FILE* file) {
      ::fchmod(::fileno(file), kOwnerOnly);
    };
    auto s = std::make_shared<spdlog::sinks::rotating_file_sink_st>(
        filePath_.string(), kMaxFileBytes, kKeptFiles, /*rotate_on_open=*/false, handlers);
    s->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    s->set_level(spdlogLevel(level_));
    sinks.push_back(std::move(s));
  }
  logger_ = std::make_shared<spdlog::logger>("paradrop", sinks.begin(), sinks.end());
  // The logger itself lets everything through, leaving each sink's own level to decide.
  logger_->set_level(spdlog::level::trace);
  // Every line reaches the file at once, so a crash never hides the lines that led to it.
  logger_->flush_on(spdlog::level::trace);
}

}  // namespace platform
