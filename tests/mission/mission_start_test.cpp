// The mission start: what the mission manager does in the first frame and on its timeline, per
// mode, and that the spawner's quantities are in place before the first bomb whichever of the two
// starts first.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ads/ad_mediation_manager.hpp"
#include "menus/nyx_level_selection.hpp"
#include "mission/child_counter.hpp"
#include "mission/enemy_spawner.hpp"
#include "mission/game_manager.hpp"
#include "mission/level_manager.hpp"
#include "platform/audio/audio.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/image.hpp"
#include "tests/fixtures/mission_test.hpp"

namespace game::test {
namespace {

using platform::SceneObject;

class MissionStartTest : public MissionTest {
 protected:
  GameManager& manager() { return *scene().manager; }
  EnemySpawner& spawner() { return *scene().spawner; }

  int childrenNamed(std::string_view prefix) {
    int n = 0;
    for (SceneObject* child : spawner().object().children()) {
      if (child->name().starts_with(prefix))
        ++n;
    }
    return n;
  }
};

TEST_F(MissionStartTest, TheFirstFrameSetsUpTheMission) {
  // The bomb mode shows every first-frame step: mode 3, level 2 holds 3 enemies and 2 bombs.
  engine().time().setScale(0.5f);
  engine().system<platform::Audio>().setPaused(true);
  startMission(3, 2);

  EXPECT_EQ(textOf(manager().KillText), "0");
  EXPECT_EQ(textOf(manager().noOfEnemiesText), "3");
  EXPECT_TRUE(shown(scene().bombPanel));
  EXPECT_EQ(textOf(manager().RemainingBombs), "0");
  EXPECT_EQ(textOf(manager().TotatlNoOfBombs), "2");
  EXPECT_EQ(manager().UiImage->picture(), "portrait-1") << "the default player is index 1";
  EXPECT_FALSE(shown(manager().Snow));
  EXPECT_EQ(engine().time().scale(), 1.0f);
  EXPECT_FALSE(engine().system<platform::Audio>().paused());
  EXPECT_EQ(manager().levelManager.get(), scene().levelManager.get());
  EXPECT_GE(manager().RandomNum, 0);
  EXPECT_LE(manager().RandomNum, 2);
  EXPECT_EQ(childrenNamed("Bomb"), 1) << "the first bomb comes at 0 s";
  EXPECT_EQ(childrenNamed("Enemy"), 0);
  EXPECT_FALSE(scene().childCounter->enabled());

  // The environment load takes effect at the top of the next frame, beside the gameplay scene.
  EXPECT_FALSE(engine().scenes().isLoaded("EnvKiller"));
  engine().runFrame();
  EXPECT_TRUE(engine().scenes().isLoaded("EnvKiller"));
  EXPECT_EQ(engine().scenes().activeSceneName(), kGameplayScene);
  EXPECT_NE(engine().find("Environment EnvKiller"), nullptr);
}

TEST_F(MissionStartTest, TheNewMissionManagerAsksForAnInterstitial) {
  // The ad manager comes from an earlier screen and has had time to load one.
  prepare();
  load(kAdScene);
  runUntil(1.0);
  const std::string unit = AdSettings{}.interstitialID;
  ASSERT_TRUE(sdk().isInterstitialReady(unit));
  startMission(2, 1);
  EXPECT_EQ(network().shows(unit), 1);
}

TEST_F(MissionStartTest, TheTimelineRunsFromTheFirstFrame) {
  startMission(3, 2);
  const auto first = firstTimes(
      {
          {"second bomb", [&] { return childrenNamed("Bomb") == 2; }},
          {"first enemy", [&] { return childrenNamed("Enemy") == 1; }},
          {"aim overlay found",
           [&] { return manager().statsLevelCompleteClass.AimCanvas.get() == scene().aim.get(); }},
          {"win check on", [&] { return scene().childCounter->enabled(); }},
      },
      8.0);
  const std::pair<const char*, double> expected[] = {{"first enemy", 1.0},
                                                     {"second bomb", 3.0},
                                                     {"aim overlay found", 3.0},
                                                     {"win check on", 6.0}};
  for (const auto& [name, at] : expected)
    EXPECT_NEAR(first.at(name), at, kFrame / 2) << name;
}

TEST_F(MissionStartTest, TheModeDecidesEnvironmentBombCounterSnowAndBombs) {
  struct Case {
    int mode;
    std::string_view environment;
    bool bombPanel;
    bool snow;
    int bombsAtStart;
  };
  const Case cases[] = {
      {0, "EnvFree", false, false, 0},   {1, "EnvFree", false, false, 0},
      {2, "EnvSimple", false, false, 0}, {3, "EnvKiller", true, false, 1},
      {4, "EnvHard", false, true, 0},    {5, "EnvExpert", false, false, 0},
  };
  prepare();
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    startMission(c.mode, 2);
    engine().runFrame();
    EXPECT_TRUE(engine().scenes().isLoaded(c.environment));
    EXPECT_EQ(shown(scene().bombPanel), c.bombPanel) << "other modes leave it as the scene set it";
    EXPECT_EQ(shown(manager().Snow), c.snow);
    EXPECT_EQ(childrenNamed("Bomb"), c.bombsAtStart);
  }
}

TEST_F(MissionStartTest, AnEnvironmentIndexOutsideTheListLoadsNothingAndSaysSo) {
  prepare();
  setModeNumber(2);
  Nyx_LevelSelection::ModeNum() = 7;
  Nyx_GameManager::Instance().currentLevel = 1;
  load(kGameplayScene);
  engine().runFrame();
  EXPECT_EQ(engine().scenes().loadedScenes(),
            std::vector<std::string>{std::string(kGameplayScene)});
  EXPECT_EQ(countLines("GameManager.EnvironmentNames has no entry for the mode index 7; no "
                       "environment was loaded"),
            1u);
}

// The spawner's quantities must be set before the mission manager's first bomb call: whichever
// starts first, and also when the spawner's object is hidden before its own start comes (as the
// intro does), so its start only comes when it is shown again.
class HidesTheSpawner : public platform::Component {
 protected:
  void onStart() override { scene().spawner->object().setActive(false); }
};

struct StartOrder {
  const char* name;
  bool spawnerFirst;
  bool hiddenBeforeItsStart;
};

void PrintTo(const StartOrder& order, std::ostream* out) {
  *out << order.name;
}

class StartOrderTest : public MissionStartTest, public ::testing::WithParamInterface<StartOrder> {};

TEST_P(StartOrderTest, TheFirstBombFindsTheQuantities) {
  GameplaySetup setup;
  setup.spawnerFirst = GetParam().spawnerFirst;
  if (GetParam().hiddenBeforeItsStart) {
    // On the first object built, so its start comes before everyone else's.
    setup.adjust = [](GameplayScene&) {
      platform::Engine::current().find("Canvas")->addComponent<HidesTheSpawner>();
    };
  }
  prepare(setup);
  startMission(3, 2);
  EXPECT_EQ(spawner().noOfEnemies, 3);
  EXPECT_EQ(spawner().NumOfBombsInLevel, 2);
  EXPECT_EQ(spawner().j, 1) << "the first bomb is placed at 0 s";
  runUntil(4.5);
  EXPECT_EQ(spawner().i, 2) << "enemies at 1 and 4 s";
  EXPECT_EQ(spawner().j, 2);
  if (GetParam().hiddenBeforeItsStart) {
    EXPECT_FALSE(shown(spawner().object()));
    spawner().object().setActive(true);  // the landing shows it again
    runUntil(5.0);
    EXPECT_EQ(spawner().i, 2) << "its own start must not assign the quantities a second time";
    EXPECT_EQ(spawner().j, 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Orders, StartOrderTest,
                         ::testing::Values(StartOrder{"ManagerFirst", false, false},
                                           StartOrder{"SpawnerFirst", true, false},
                                           StartOrder{"SpawnerHiddenBeforeItsStart", false, true}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace game::test
