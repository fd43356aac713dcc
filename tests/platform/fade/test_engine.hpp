#pragma once
// A fresh engine for one test: its data folder is a new temporary folder, removed afterwards,
// and its log is kept in memory instead of echoed, so tests can assert on exact lines.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/engine/engine.hpp"

namespace platform::test {

class DataFolder {
 public:
  DataFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "paradrop-fade-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr)
      throw std::runtime_error("mkdtemp failed");
    path_ = name;
  }
  ~DataFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The folder is declared first so it outlives the engine that writes its log there.
struct TestEngine {
  DataFolder folder;
  Engine engine{EngineConfig{.dataDir = folder.path(), .logToStderr = false, .captureLog = true}};
};

}  // namespace platform::test
