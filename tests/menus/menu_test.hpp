#pragma once
// What the menu tests start from: a fresh engine at 60 frames a second over a data folder of its
// own, the log kept in memory, the simulated ad network answering after half a second, and the
// menu scenes registered. Nothing is loaded and the save file is not read until a screen does
// it, as on a real launch; relaunch() starts a new run over the same folder.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/preferences.hpp"
#include "platform/ads/ad_mediation_sdk.hpp"
#include "platform/ads/simulated_ad_network.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/menus/menu_fixture.hpp"
#include "tests/support/scene_checks.hpp"
#include "tests/support/temp_folder.hpp"

namespace game::test {

inline constexpr double kMenuFrame = 1.0 / 60.0;

class MenuTest : public ::testing::Test {
 protected:
  MenuTest() { launch(); }

  // A new run (a new engine) over the same data folder, with `setup` for its scenes.
  void launch(MenuSetup setup = {}) {
    setup_ = setup;
    engine_.reset();
    platform::EngineConfig c;
    c.fixedStep = kMenuFrame;
    c.dataDir = folder_.path();
    c.logToStderr = false;
    c.logToFile = false;
    c.captureLog = true;
    c.platform = platform_;
    engine_ = std::make_unique<platform::Engine>(c);
    network().settings().loadSeconds = 0.5;
    network().settings().showSeconds = 3.0;
    network().settings().fillRate = 1.0;
    registerMenuScenes(*engine_, setup_);
  }
  void relaunch() { launch(setup_); }
  void onDesktop() {
    platform_ = platform::PlatformKind::Desktop;
    relaunch();
  }

  platform::Engine& engine() { return *engine_; }
  platform::Log& log() { return engine_->log(); }
  platform::AdMediationSdk& sdk() { return engine_->system<platform::AdMediationSdk>(); }
  platform::SimulatedAdNetwork& network() {
    return engine_->system<platform::SimulatedAdNetwork>();
  }
  platform::UiSystem& ui() { return engine_->system<platform::UiSystem>(); }
  const std::filesystem::path& dataFolder() const { return folder_.path(); }

  // The ad manager and the coin service, kept across loads from here on, with half a second for
  // the first ads to load.
  void boot() {
    open(kMenuBootScene);
    runFor(1.0);
  }
  // Loads a scene at once and runs its first frame; times count from that frame.
  void open(std::string_view name) {
    ASSERT_TRUE(engine_->scenes().loadImmediately(name)) << name;
    engine_->runFrame();
    mark();
  }
  void mark() { start_ = engine_->time().time(); }
  double now() const { return engine_->time().time() - start_; }
  void runFor(double seconds) {
    const double until = now() + seconds;
    while (now() < until - 1e-9)
      engine_->runFrame();
  }
  // Runs frames until `holds` (looked at after each frame) or `limit` seconds from the start;
  // gives the time it first held, or -1.
  double firstTime(const std::function<bool()>& holds, double limit) {
    while (now() < limit - 1e-9) {
      engine_->runFrame();
      if (holds())
        return now();
    }
    return -1.0;
  }
  // Runs frames until `scene` is the active one (at most `limit` seconds); the time, or -1.
  double whenActive(std::string_view scene, double limit = 10.0) {
    return firstTime([&] { return engine_->scenes().activeSceneName() == scene; }, limit);
  }
  std::string activeScene() const { return engine_->scenes().activeSceneName(); }

  platform::PressOutcome press(std::string_view path) { return ui().pressButton(path); }

  static int coins() { return Preferences::Instance()->Coins(); }
  static void setCoins(int value) { Preferences::Instance()->Coins(value); }
  static bool shown(const platform::Ref<platform::SceneObject>& object) {
    return platform::test::shown(object);
  }
  std::size_t countLines(std::string_view line) const { return engine_->log().count(line); }

 private:
  // Declared first: the folder outlives the engine, whose stores are inside it.
  platform::test::TempFolder folder_;
  platform::PlatformKind platform_ = platform::PlatformKind::Android;
  MenuSetup setup_;
  std::unique_ptr<platform::Engine> engine_;
  double start_ = 0.0;
};

}  // namespace game::test
