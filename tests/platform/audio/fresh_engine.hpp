#pragma once
// A fresh engine per test, with its data folder in a temporary folder of its own and the log
// kept in memory, so tests can read the exact lines a run writes.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/engine/engine.hpp"

namespace platform::test {

class TempFolder {
 public:
  TempFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "paradrop-audio-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr)
      throw std::runtime_error("mkdtemp failed");
    path_ = name;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The folder is made first and removed last, after the engine has closed its log file.
struct FreshEngine {
  TempFolder folder;
  Engine engine{EngineConfig{.dataDir = folder.path(), .logToStderr = false, .captureLog = true}};
};

}  // namespace platform::test
