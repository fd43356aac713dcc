#pragma once
// What the level controller's tests start from: a fresh engine at 60 frames a second over a
// folder of its own, the log kept in memory, the level scenes registered, and a level started as
// the menus would start it. Times are measured from the level's first frame.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/nyx_game_manager.hpp"
#include "core/nyx_save_data.hpp"
#include "level/nyx_game_controller.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/text.hpp"
#include "tests/level/level_fixture.hpp"
#include "tests/support/first_times.hpp"
#include "tests/support/fresh_engine.hpp"
#include "tests/support/scene_checks.hpp"
#include "tests/support/temp_folder.hpp"

namespace game::test {

inline constexpr double kFrame = 1.0 / 60.0;

// Positions compare within a tolerance fit for float transforms.
inline ::testing::AssertionResult near(platform::Vec3 actual, platform::Vec3 expected) {
  if (platform::distance(actual, expected) <= 1e-4f)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
         << ", " << expected.y << ", " << expected.z << ")";
}
// Rotations are the same when they turn every vector alike, whatever the quaternion's sign.
inline ::testing::AssertionResult sameRotation(platform::Quat actual, platform::Quat expected) {
  if (std::abs(std::abs(glm::dot(actual, expected)) - 1.0f) <= 1e-4f)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the rotations differ";
}

using platform::test::Watch;

class LevelTest : public ::testing::Test {
 protected:
  LevelTest() { begin(); }

  // Ends this run and starts a fresh one, for a table of cases that each need a run of its own.
  void restart() {
    engine_.reset();
    folder_ = std::make_unique<platform::test::TempFolder>();
    begin();
  }

  platform::Engine& engine() { return *engine_; }
  platform::Log& log() { return engine_->log(); }
  Nyx_GameManager& run() { return Nyx_GameManager::Instance(); }
  LevelScene& scene() { return levelScene(); }
  Nyx_GameController& controller() { return *levelScene().controller; }
  Nyx_SaveData& record() { return *Nyx_SaveData::Instance(); }
  std::filesystem::path saveFile() const { return *folder_ / "SavedData.json"; }

  // Registers the level scenes with `setup`; once per run, before anything is loaded.
  void prepare(LevelSetup setup = {}) {
    registerLevelScenes(*engine_, std::move(setup));
    prepared_ = true;
  }

  // Chooses level and player as the selection screens do, loads `sceneName` and runs its first
  // frame, in which the level starts.
  void startLevel(int level, int player = 0, std::string_view sceneName = kGamePlay) {
    run().sessionStatus = true;
    run().currentLevel = level;
    run().currentPlayerIndex = player;
    load(sceneName);
  }

  // Loads a scene at once and runs its first frame; times count from that frame.
  void load(std::string_view name) {
    if (!prepared_)
      prepare();
    ASSERT_TRUE(engine_->scenes().loadImmediately(name));
    engine_->runFrame();
    mark();
  }

  // Times count from here on.
  void mark() { start_ = engine_->time().time(); }
  double now() const { return engine_->time().time() - start_; }

  // Runs frames until `seconds` of game time have passed since the start, or the game is frozen
  // and no more will pass.
  void runUntil(double seconds) {
    std::uint64_t frames = 0;
    while (now() < seconds - 1e-9 && engine_->time().scale() > 0.0f) {
      engine_->runFrame();
      if (++frames > kFrameLimit) {
        ADD_FAILURE() << "game time stopped short of " << seconds << " s";
        return;
      }
    }
  }
  void runFrames(int frames) {
    for (int k = 0; k < frames; ++k)
      engine_->runFrame();
  }

  // Runs frames up to `until` seconds of game time since the start and gives, for each watch,
  // the time at which it first held (-1 if it never did). The watches are looked at once before
  // the first frame (time 0) and then after every frame; `eachFrame` runs before each look. Once
  // the game is frozen no more game time passes, so the run ends there.
  std::map<std::string, double> firstTimes(const std::vector<Watch>& watches, double until,
                                           const std::function<void(double)>& eachFrame = {}) {
    return platform::test::firstTimes(
        *engine_, watches, until, [this] { return now(); }, eachFrame, true);
  }

  static bool shown(const platform::Ref<platform::SceneObject>& object) {
    return platform::test::shown(object);
  }
  static bool switchedOn(const platform::Ref<platform::SceneObject>& object) {
    return platform::test::switchedOn(object);
  }
  static std::string textOf(const platform::Ref<platform::Text>& text) {
    return platform::test::textOf(text);
  }
  std::size_t countLines(std::string_view line) const { return engine_->log().count(line); }
  std::string logText() const { return platform::test::logText(engine_->log()); }

 private:
  static constexpr std::uint64_t kFrameLimit = 100000;

  void begin() {
    engine_ = std::make_unique<platform::Engine>(platform::test::testConfig(folder_->path()));
    prepared_ = false;
    start_ = 0.0;
  }

  // Declared first: the folder outlives the engine, whose stores are inside it.
  std::unique_ptr<platform::test::TempFolder> folder_ =
      std::make_unique<platform::test::TempFolder>();
  std::unique_ptr<platform::Engine> engine_;
  bool prepared_ = false;
  double start_ = 0.0;
};

}  // namespace game::test
