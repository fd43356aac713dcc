#pragma once
// A fresh engine over a fresh data folder for each test, with the log kept in memory; restart()
// ends the run and starts another over the same folder, as relaunching the app would.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "tests/support/scene_checks.hpp"
#include "tests/support/temp_folder.hpp"

namespace game::test {

using platform::test::readBytes;
using platform::test::TempFolder;
using platform::test::writeBytes;

class CoreTest : public ::testing::Test {
 protected:
  void restart() {
    engine_.reset();
    engine_ = startEngine();
  }

  platform::Engine& engine() { return *engine_; }
  platform::Log& log() { return engine_->log(); }
  const std::filesystem::path& dataFolder() const { return folder_.path(); }
  std::filesystem::path dataFile(const std::string& name) const { return folder_ / name; }
  std::vector<std::string> filesInDataFolder() const { return folder_.names(); }
  // Every logged line, for messages that show what a run wrote.
  std::string logText() const { return platform::test::logText(engine_->log()); }

 private:
  std::unique_ptr<platform::Engine> startEngine() {
    platform::EngineConfig config;
    config.dataDir = folder_.path();
    config.logToStderr = false;
    config.logToFile = false;  // the folder holds only what the game itself writes
    config.captureLog = true;
    return std::make_unique<platform::Engine>(config);
  }

  TempFolder folder_;
  std::unique_ptr<platform::Engine> engine_ = startEngine();
};

}  // namespace game::test
