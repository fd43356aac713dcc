#pragma once
// What the settings tests start from: a fresh engine at 60 frames a second over a data folder of
// its own, the log kept in memory, and the settings scenes registered. relaunch() starts a new
// run over the same folder.

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "core/nyx_save_data.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_manager.hpp"
#include "tests/settings/settings_fixture.hpp"
#include "tests/support/temp_folder.hpp"

namespace game::test {

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() { relaunch(); }

  void relaunch() {
    engine_.reset();
    platform::EngineConfig c;
    c.dataDir = folder_.path();
    c.logToStderr = false;
    c.logToFile = false;
    c.captureLog = true;
    engine_ = std::make_unique<platform::Engine>(c);
    registerSettingsScenes(*engine_);
  }
  // Loads a scene at once and runs its first frame, in which the panel applies what is stored.
  void open(std::string_view name = kSettingsScene) {
    ASSERT_TRUE(engine_->scenes().loadImmediately(name));
    engine_->runFrame();
  }
  platform::Engine& engine() { return *engine_; }
  SettingsScene& scene() { return settingsScene(); }
  SettingsPanel& controls() { return settingsScene().controls; }
  Nyx_Settings& panel() { return *settingsScene().controls.panel; }
  Nyx_SaveData& record() { return *Nyx_SaveData::Instance(); }
  const std::filesystem::path& dataFolder() const { return folder_.path(); }
  std::size_t countLines(std::string_view line) const { return engine_->log().count(line); }

 private:
  platform::test::TempFolder folder_;
  std::unique_ptr<platform::Engine> engine_;
};

}  // namespace game::test
