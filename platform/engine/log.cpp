#include "platform/engine/log.hpp"

#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <algorithm>

namespace platform {

Log::Log() {
  rebuildLogger();
}
Log::~Log() = default;

void Log::info(std::string_view text) {
  write(LogLevel::Info, text);
}
void Log::error(std::string_view text) {
  write(LogLevel::Error, text);
}

void Log::write(LogLevel level, std::string_view text) {
  if (capture_)
    captured_.push_back({level, std::string(text)});
  if (logger_->sinks().empty())
    return;
  logger_->log(level == LogLevel::Error ? spdlog::level::err : spdlog::level::info, "{}", text);
}

void Log::setEchoToStderr(bool on) {
  if (echo_ == on)
    return;
  echo_ = on;
  rebuildLogger();
}

bool Log::openFile(const std::filesystem::path& file) {
  filePath_ = file;
  try {
    rebuildLogger();
    return true;
  } catch (const std::exception& e) {
    filePath_.clear();
    rebuildLogger();
    error("Log file " + file.string() + " could not be opened: " + e.what());
    return false;
  }
}

void Log::closeFile() {
  filePath_.clear();
  rebuildLogger();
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
    sinks.push_back(std::move(s));
  }
  if (!filePath_.empty()) {
    auto s = std::make_shared<spdlog::sinks::basic_file_sink_st>(filePath_.string());
    s->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    sinks.push_back(std::move(s));
  }
  logger_ = std::make_shared<spdlog::logger>("paradrop", sinks.begin(), sinks.end());
  logger_->set_level(spdlog::level::info);
  // Every line reaches the file at once, so a crash never hides the lines that led to it.
  logger_->flush_on(spdlog::level::info);
}

}  // namespace platform
