#pragma once
// A fresh engine for one test: a fixed step, its own temporary data folder (removed afterwards)
// and the log kept in memory instead of echoed, so tests can assert on exact lines.

#include <filesystem>

#include "platform/engine/engine.hpp"
#include "tests/support/temp_folder.hpp"

namespace platform::test {

inline EngineConfig testConfig(const std::filesystem::path& dataDir,
                               double fixedStep = 1.0 / 60.0) {
  return EngineConfig{
      .fixedStep = fixedStep, .dataDir = dataDir, .logToStderr = false, .captureLog = true};
}

// The folder is declared first so it outlives the engine that writes its log there.
struct FreshEngine {
  TempFolder folder;
  Engine engine{testConfig(folder.path())};
};

}  // namespace platform::test
