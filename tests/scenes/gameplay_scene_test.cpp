// The gameplay scene as content, in-process on a fresh data folder: each mode's mission is put
// together whole (its battlefield, spawning, bombs and snow where the mode has them), the intro
// and the drop hand over to the player on the ground, and the enemies walk the battlefield's
// navigation mesh and shoot an idle player dead, which loses the mission without paying.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cinematics/level1_tutorial.hpp"
#include "cinematics/mission_ui.hpp"
#include "core/game_modes.hpp"
#include "core/nyx_game_manager.hpp"
#include "core/preferences.hpp"
#include "menus/nyx_level_selection.hpp"
#include "mission/enemy_spawner.hpp"
#include "mission/game_manager.hpp"
#include "platform/ai/enemy.hpp"
#include "platform/ai/navigation.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/animator.hpp"
#include "platform/graphics/atmosphere.hpp"
#include "platform/kit/player_health.hpp"
#include "platform/ui/control_group.hpp"
#include "platform/ui/text.hpp"
#include "scenes/catalogue.hpp"
#include "scenes/gameplay/gameplay_scene.hpp"
#include "scenes/gameplay/gameplay_tables.hpp"
#include "scenes/gameplay/level_table.hpp"
#include "scenes/worlds/world_layout.hpp"
#include "tests/support/fresh_engine.hpp"

namespace scenes::test {
namespace {

class GameplaySceneTest : public ::testing::Test {
 protected:
  platform::Engine& engine() { return fresh->engine; }
  // A fresh engine in a fresh folder, for a table of cases that each need a run of their own.
  void restart() {
    fresh.reset();
    fresh.emplace();
  }

  // Opens the gameplay scene as the menus leave it for `mode` (0: as no menu chose anything).
  void open(int mode, int level = 1) {
    registerAll(engine());
    if (mode > 0) {
      game::setModeNumber(mode);
      game::Nyx_LevelSelection::ModeNum() = mode - 1;
    }
    game::Nyx_GameManager::Instance().currentLevel = level;
    ASSERT_TRUE(engine().scenes().loadImmediately(kGamePlayScene));
  }
  void run(double seconds) {
    for (long f = 0; f < static_cast<long>(seconds * 60.0); ++f)
      engine().runFrame();
  }
  game::GameManager& manager() { return *game::GameManager::Instance(); }
  platform::SceneObject& player() { return *engine().findWithTag("Player"); }
  std::vector<std::string> errors() {
    std::vector<std::string> out;
    for (const platform::LogLine& line : engine().log().lines()) {
      if (line.level == platform::LogLevel::Error)
        out.push_back(line.text);
    }
    return out;
  }
  bool shown(const platform::Ref<platform::SceneObject>& o) { return o && o->activeInHierarchy(); }

  std::optional<platform::test::FreshEngine> fresh{std::in_place};
};

TEST_F(GameplaySceneTest, EachModesMissionHasItsBattlefieldSpawningBombsAndSnow) {
  struct Case {
    int mode;
    std::string_view world;
    bool bombs;
    bool snow;
  };
  const Case cases[] = {{1, "EnvironmentFree", false, false},
                        {2, "EnvironmentSimple", false, false},
                        {3, "EnvironmentKiller", true, false},
                        {4, "EnvironmentHard", false, true},
                        {5, "EnvironmentExpert", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    restart();
    open(c.mode, 2);
    run(2.0);
    EXPECT_TRUE(engine().scenes().isLoaded(c.world));
    EXPECT_TRUE(engine().system<platform::Navigation>().navMesh() != nullptr);
    const game::levelDetails row = missionTable(c.mode)[1];
    EXPECT_EQ(game::EnemySpawner::Instance()->noOfEnemies, row.noOfEnemies);
    // Placed at once, under the spawner the intro keeps hidden until the landing.
    EXPECT_EQ(game::EnemySpawner::Instance()->j, c.bombs ? row.noOfBombs : 0);
    EXPECT_EQ(shown(manager().RemainingBombs->object().parent()), c.bombs);
    EXPECT_EQ(shown(manager().Snow), c.snow);
    // The front ends draw the air of the first active atmosphere: snow and haze, or clear air.
    const auto* air = engine().findComponent<platform::Atmosphere>();
    EXPECT_EQ(air != nullptr && air->snowfall() > 0.0f, c.snow);
    auto* briefing = engine().findComponent<game::MissionUI>();
    ASSERT_NE(briefing, nullptr);
    EXPECT_EQ(briefing->txtMission->text(), scenes::briefing(c.mode - 1));
    EXPECT_FALSE(shown(briefing->panelMission)) << "the briefing opens on call";
    EXPECT_EQ(errors(), std::vector<std::string>{});
  }
}

TEST_F(GameplaySceneTest, AMissionReachedWithoutTheModeScreenPlaysTheStoredMode) {
  // A later run that goes from the main menu's gun shop straight to the loading screen: the
  // stored mode is the bomb mode, the run's mode index is still its start value.
  registerAll(engine());
  game::setModeNumber(3);
  ASSERT_TRUE(engine().scenes().loadImmediately(kGamePlayScene));
  run(2.0);
  EXPECT_EQ(game::Nyx_LevelSelection::ModeNum(), 2);
  EXPECT_TRUE(engine().scenes().isLoaded("EnvironmentKiller"));
  EXPECT_FALSE(engine().scenes().isLoaded("EnvironmentFree"));
  EXPECT_TRUE(shown(manager().RemainingBombs->object().parent()));
  EXPECT_EQ(errors(), std::vector<std::string>{});
}

TEST_F(GameplaySceneTest, TheDropHandsOverToThePlayerOnTheGroundAndTheEnemiesComeOut) {
  open(2);
  auto* hud = manager().pnGamePlay->getComponent<platform::ControlGroup>();
  run(20.0);
  EXPECT_EQ(hud->alpha(), 0.0f) << "the heads-up display is hidden during the intro";
  EXPECT_TRUE(engine().findComponents<platform::Enemy>().empty()) << "no fight during the intro";
  run(25.0);
  EXPECT_EQ(hud->alpha(), 1.0f) << "the heads-up display is back after the landing";
  EXPECT_EQ(engine().find("Helicopter"), nullptr) << "the helicopter is put away";
  const platform::Vec3 at = player().position();
  EXPECT_NEAR(at.y, 0.9f, 0.1f) << "standing on the ground";
  EXPECT_LT(at.z, -30.0f) << "at one of the landing zone's start points";
  const auto enemies = engine().findComponents<platform::Enemy>();
  ASSERT_FALSE(enemies.empty());
  for (platform::Enemy* enemy : enemies)
    EXPECT_TRUE(enemy->object().activeInHierarchy());
  EXPECT_EQ(errors(), std::vector<std::string>{});
}

TEST_F(GameplaySceneTest, TheFirstMissionTellsItsStoryThenHandsOverWithTheTutorial) {
  open(1, 1);
  auto* hud = manager().pnGamePlay->getComponent<platform::ControlGroup>();
  const auto message = [&] {
    const platform::SceneObject* panel = engine().find("RuntimeInst");
    const platform::SceneObject* line = panel ? panel->findChild("Line") : nullptr;
    return line ? line->getComponent<platform::Text>()->text() : std::string();
  };
  run(3.0);
  EXPECT_EQ(engine().findWithTag("Player"), nullptr) << "the player is away during the story";
  EXPECT_EQ(message(), "We are going to enemy's state for attack");
  run(12.0);
  EXPECT_EQ(hud->alpha(), 0.0f);
  EXPECT_TRUE(engine().findComponents<platform::Enemy>().empty()) << "no fight during the story";
  run(8.0);
  const auto* girl = engine().find("AgentGirl");
  ASSERT_NE(girl, nullptr);
  EXPECT_TRUE(girl->getComponent<platform::Animator>()->getBool("isHandShake")) << "the agents met";
  run(6.0);
  EXPECT_NE(engine().findWithTag("Player"), nullptr);
  EXPECT_EQ(hud->alpha(), 1.0f);
  EXPECT_EQ(engine().find("Cutscene"), nullptr) << "the set is put away";
  run(3.0);
  EXPECT_EQ(message(), tutorialLines().front());
  run(4.0);
  EXPECT_FALSE(engine().findComponents<platform::Enemy>().empty()) << "the enemies come out";
  EXPECT_EQ(errors(), std::vector<std::string>{});
}

TEST_F(GameplaySceneTest, NobodyShootsInTheFirstSecondsOfControlNorWhileTheTutorialTalks) {
  struct Case {
    int mode;
    int level;
  };
  // The story mission; the hard and the expert mode, whose soldiers used to shoot a player who
  // had only just landed; the expert mode's last mission, with the most of them waiting.
  for (const Case& c : {Case{1, 1}, Case{4, 1}, Case{5, 1}, Case{5, 13}}) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " mission " + std::to_string(c.level));
    restart();
    open(c.mode, c.level);
    auto* health = player().getComponent<platform::PlayerHealth>();
    const platform::SceneObject* spawning = engine().find("SpawnPointScript");
    ASSERT_NE(spawning, nullptr);
    // Control: the landing (or the story's hand-over) shows the enemies with the display. The
    // intro and the story hide them in the first frame.
    engine().runFrame();
    for (int f = 0; f < 120 * 60 && !spawning->activeInHierarchy(); ++f)
      engine().runFrame();
    ASSERT_TRUE(spawning->activeInHierarchy());
    ASSERT_FALSE(engine().findComponents<platform::Enemy>().empty());
    const float full = health->maxHealth();
    run(3.0);
    EXPECT_EQ(health->health(), full) << "hit in the first three seconds of control";
    if (const auto* tutorial = engine().findComponent<game::Level1Tutorial>()) {
      double talked = 3.0;
      for (; tutorial->explaining() && talked < 120.0; talked += 1.0 / 60.0)
        engine().runFrame();
      EXPECT_GT(talked, 20.0) << "the tutorial's lines take a while";
      EXPECT_FALSE(tutorial->explaining());
      EXPECT_EQ(health->health(), full) << "hit while the tutorial explained";
    }
    // Afterwards the fight is on: an idle player is hit before long.
    for (int s = 0; s < 120 && health->health() == full; ++s)
      run(1.0);
    EXPECT_LT(health->health(), full) << "nobody fires at all";
  }
}

TEST_F(GameplaySceneTest, AnIdlePlayerIsShotDeadAndTheMissionIsLostWithoutPay) {
  open(0);
  const int coins = game::Preferences::Instance()->Coins();
  auto* health = player().getComponent<platform::PlayerHealth>();
  for (int s = 0; s < 400 && !manager().isOver; ++s)
    run(1.0);
  ASSERT_TRUE(manager().isOver) << "still alive with " << health->hitPoints << " hit points";
  EXPECT_TRUE(health->dead());
  run(1.0 / 60.0);
  EXPECT_EQ(engine().find("HealthText")->getComponent<platform::Text>()->text(), "HEALTH 0");
  run(3.0);
  EXPECT_TRUE(shown(manager().pnGameOver));
  EXPECT_FALSE(manager().isCompleted);
  EXPECT_EQ(game::Preferences::Instance()->Coins(), coins);
  EXPECT_EQ(game::modeNumber(), game::kFirstMode) << "opened alone, it plays the free mode";
}

}  // namespace
}  // namespace scenes::test
