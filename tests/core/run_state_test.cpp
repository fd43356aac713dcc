/*
 * Checks the state of one play session held by Nyx_GameManager and how its operations reach the
 * level controller. A recording controller is attached to a tagged scene object, the manager finds
 * it through that tag, and the tests compare the recorded calls with the manager's own fields.
 * Further tests take the controller away and expect one error line per operation while the state
 * still changes. The closing tests need no engine and pin the number and name of each scene.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_modes.hpp"
#include "core/level_controller_api.hpp"
#include "core/nyx_game_manager.hpp"
#include "core/scenes.hpp"
#include "platform/engine/scene_object.hpp"
#include "tests/core/core_fixture.hpp"

namespace game::test {
namespace {

// Stands in for the level controller and records what reached it.
class RecordingController : public LevelControllerApi {
 public:
  // Calls are kept in order, so a test can check both how many arrived and with which arguments.
  void LevelCheck(int reasonIndex) override { checks.push_back(reasonIndex); }
  void SwitchPlayer(int index, bool deActivatePrevious) override {
    switches.emplace_back(index, deActivatePrevious);
  }
  // Required by the interface; calls to it leave no record.
  void StopLevelTimer() override {}
  std::vector<int> checks;
  std::vector<std::pair<int, bool>> switches;
};

class RunStateTest : public CoreTest {
 protected:
  // Makes the controller reachable by putting it on an active object with the game controller tag,
  // both of which the lookup needs. The returned reference lets a test read the records directly.
  RecordingController& addController() {
    platform::SceneObject& holder = engine().createObject("Controller");
    holder.setTag(std::string(kGameControllerTag));
    return holder.addComponent<RecordingController>();
  }
};

TEST_F(RunStateTest, InstanceStartsFromTheDefaultsAndStaysTheSameObject) {
  Nyx_GameManager& first = Nyx_GameManager::Instance();
  EXPECT_FALSE(first.initialized);
  EXPECT_FALSE(first.sessionStatus);
  EXPECT_FALSE(first.freePlay);
  EXPECT_EQ(first.currentLevel, 1);
  EXPECT_EQ(first.currentPlayerIndex, 1);
  // An empty optional means that no outcome has been set yet, which is different from holding an
  // empty text.
  EXPECT_EQ(first.gameStatus, std::nullopt);
  EXPECT_EQ(first.objectives, 0);
  EXPECT_EQ(first.enemyStartingCount, 2);
  EXPECT_EQ(first.playerStartingCount, 1);
  EXPECT_EQ(first.enemyNextWave, 2);
  EXPECT_EQ(first.playerNextWave, 1);
  EXPECT_EQ(first.nextScene, Scenes::GamePlay);

  first.currentLevel = 7;
  first.sessionStatus = true;
  Nyx_GameManager& later = Nyx_GameManager::Instance();
  // The addresses are compared because equal field values alone would not prove that there is a
  // single shared object.
  EXPECT_EQ(&later, &first);
  EXPECT_EQ(later.currentLevel, 7);
  EXPECT_TRUE(later.sessionStatus);
}

// The state lives only as long as the run: restart() brings back level 1 and clears initialized,
// with nothing carried over from storage.
TEST_F(RunStateTest, ANewRunStartsFromTheDefaults) {
  Nyx_GameManager::Instance().currentLevel = 7;
  Nyx_GameManager::Instance().initialized = true;
  restart();
  EXPECT_EQ(Nyx_GameManager::Instance().currentLevel, 1);
  EXPECT_FALSE(Nyx_GameManager::Instance().initialized);
}

// The first call stores "Loose" in gameStatus and passes its reason on. The second finds that
// marker, logs an error and stops, so the controller sees 2 but never 1.
TEST_F(RunStateTest, GameLooseRunsTheLossBranchOnceAndReportsTheSecondCall) {
  RecordingController& controller = addController();
  Nyx_GameManager& run = Nyx_GameManager::Instance();
  run.GameLoose(2);
  run.GameLoose(1);
  EXPECT_EQ(controller.checks, std::vector<int>{2});
  EXPECT_EQ(run.gameStatus, "Loose");
  EXPECT_EQ(log().count("Game loose being called multiple times !"), 1u);
  EXPECT_EQ(log().countErrors(), 1u) << logText();
}

TEST_F(RunStateTest, GameLooseComparesTheMarkerExactly) {
  RecordingController& controller = addController();
  Nyx_GameManager& run = Nyx_GameManager::Instance();
  // Differs from the marker only in its first letter, so the call still counts as the first loss
  // and reaches the controller.
  run.gameStatus = "loose";
  run.GameLoose(3);
  EXPECT_EQ(controller.checks, std::vector<int>{3});
  EXPECT_EQ(log().countErrors(), 0u);
}

// objectives drops by one but never below zero, so 0 stays 0 and 3 becomes 2. LevelCheck receives
// 0 each time, even when objectives remain or none were left to begin with.
TEST_F(RunStateTest, TaskCompleteCountsDownToZeroAndAlwaysChecksTheLevel) {
  const struct {
    int before;
    int after;
  } cases[] = {{0, 0}, {1, 0}, {3, 2}};
  RecordingController& controller = addController();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    // One controller serves all cases, so earlier records must go before the next comparison.
    controller.checks.clear();
    Nyx_GameManager::Instance().objectives = c.before;
    Nyx_GameManager::Instance().TaskComplete();
    EXPECT_EQ(Nyx_GameManager::Instance().objectives, c.after);
    EXPECT_EQ(controller.checks, std::vector<int>{0});
  }
}

TEST_F(RunStateTest, SwitchPlayerForwardsBothArguments) {
  RecordingController& controller = addController();
  Nyx_GameManager::Instance().SwitchPlayer(3, true);
  Nyx_GameManager::Instance().SwitchPlayer(0, false);
  const std::vector<std::pair<int, bool>> expected = {{3, true}, {0, false}};
  EXPECT_EQ(controller.switches, expected);
}

TEST_F(RunStateTest, TheControllerIsLookedUpAtEachCall) {
  Nyx_GameManager& run = Nyx_GameManager::Instance();
  // This call fails to find a controller, and neither the miss nor the call may be remembered: the
  // one added next receives a single check, from the second call.
  run.TaskComplete();  // none yet
  RecordingController& controller = addController();
  run.TaskComplete();
  EXPECT_EQ(controller.checks, std::vector<int>{0});
}

// Runs three setups against three operations, nine combinations in total. A tagged object without
// the component gets its own reason, while an inactive one is skipped by the lookup and reads the
// same as no object at all.
TEST_F(RunStateTest, WithoutAControllerEachOperationWritesOneErrorLine) {
  enum class Setup { NoTaggedObject, TaggedObjectWithoutController, ControllerOnInactiveObject };
  const struct {
    Setup setup;
    std::string reason;
  } setups[] = {
      {Setup::NoTaggedObject, "no active object is tagged \"GameController\""},
      {Setup::TaggedObjectWithoutController,
       "the object \"Holder\" tagged \"GameController\" has none"},
      {Setup::ControllerOnInactiveObject, "no active object is tagged \"GameController\""},
  };
  const struct {
    std::string name;
    // A plain function pointer is enough, because the lambdas capture nothing.
    void (*call)(Nyx_GameManager&);
  } operations[] = {
      {"TaskComplete", [](Nyx_GameManager& run) { run.TaskComplete(); }},
      {"GameLoose", [](Nyx_GameManager& run) { run.GameLoose(1); }},
      {"SwitchPlayer", [](Nyx_GameManager& run) { run.SwitchPlayer(2, true); }},
  };
  for (const auto& s : setups) {
    for (const auto& op : operations) {
      SCOPED_TRACE(op.name + " / " + s.reason);
      // Each combination needs an empty log, an empty scene and a new run state. Without this,
      // GameLoose would find "Loose" from the previous setup and report a repeated call instead.
      restart();
      if (s.setup != Setup::NoTaggedObject) {
        platform::SceneObject& holder = engine().createObject("Holder");
        holder.setTag(std::string(kGameControllerTag));
        if (s.setup == Setup::ControllerOnInactiveObject) {
          holder.addComponent<RecordingController>();
          holder.setActive(false);
        }
      }
      op.call(Nyx_GameManager::Instance());
      // An assertion that ends the test on failure, because the next check reads the first line
      // and needs it to exist.
      ASSERT_EQ(log().lines().size(), 1u) << logText();
      EXPECT_EQ(log().lines()[0],
                (platform::LogLine{platform::LogLevel::Error,
                                   "No level controller for " + op.name + ": " + s.reason}));
    }
  }
}

// The fields are updated whether or not a controller is found: objectives goes from 2 to 1 and the
// loss is marked, though nobody receives the calls.
TEST_F(RunStateTest, WithoutAControllerTheRunStateStillChanges) {
  Nyx_GameManager& run = Nyx_GameManager::Instance();
  run.objectives = 2;
  run.TaskComplete();
  run.GameLoose(0);
  EXPECT_EQ(run.objectives, 1);
  EXPECT_EQ(run.gameStatus, "Loose");
}

TEST(SceneNames, EachValueTurnsIntoItsSceneName) {
  const struct {
    // Written out by hand, so that inserting or reordering scenes makes the test fail instead of
    // silently shifting the numbers.
    Scenes scene;
    int value;
    const char* name;
  } cases[] = {
      {Scenes::SplashScreen, 0, "SplashScreen"},
      {Scenes::MainMenu, 1, "MainMenu"},
      {Scenes::ModeSelection, 2, "ModeSelection"},
      {Scenes::SelectionFree, 3, "SelectionFree"},
      {Scenes::SelectionSimple, 4, "SelectionSimple"},
      {Scenes::SelectionHard, 5, "SelectionHard"},
      {Scenes::SelectionKiller, 6, "SelectionKiller"},
      {Scenes::SelectionExpert, 7, "SelectionExpert"},
      {Scenes::GunSelection, 8, "GunSelection"},
      {Scenes::PlayerSelection, 9, "PlayerSelection"},
      {Scenes::GamePlay, 10, "GamePlay"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(static_cast<int>(c.scene), c.value);
    EXPECT_EQ(sceneName(static_cast<Scenes>(c.value)), c.name);
  }
}

// Ties the mode number to the scene number: mode 3 opens scene 6, so the two must not be used
// interchangeably.
TEST(SceneNames, ValueSixIsTheMissionScreenOfModeThree) {
  EXPECT_EQ(sceneName(static_cast<Scenes>(6)), "SelectionKiller");
  EXPECT_EQ(levelSelectionScene(3), Scenes::SelectionKiller);
}

// Tries the first number past GamePlay, which is 10, and one below zero. Both come back as decimal
// text.
TEST(SceneNames, AValueOutsideTheEnumerationGivesItsNumber) {
  EXPECT_EQ(sceneName(static_cast<Scenes>(11)), "11");
  EXPECT_EQ(sceneName(static_cast<Scenes>(-1)), "-1");
}

}  // namespace
}  // namespace game::test
