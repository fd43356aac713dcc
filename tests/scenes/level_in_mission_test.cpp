// The level controller in the shipped gameplay scene: its start duties in every mode (the log
// lines, the objective, the bomb mode's countdown, the chosen player shown, the other missions'
// layouts gone), the stored settings as a mission shows them, sound off muting without taking the
// player, the guns or the health packs away, and the bomb mode's clock, which loses a mission
// that runs out of time and stops for one that is won.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/game_modes.hpp"
#include "core/level_controller_api.hpp"
#include "core/nyx_game_manager.hpp"
#include "core/nyx_save_data.hpp"
#include "core/ownership.hpp"
#include "level/nyx_game_controller.hpp"
#include "menus/nyx_level_selection.hpp"
#include "mission/enemy_spawner.hpp"
#include "mission/game_manager.hpp"
#include "mission/level_manager.hpp"
#include "mission/player_health_or_amo_script.hpp"
#include "platform/audio/sound_source.hpp"
#include "platform/combat/damage.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/terrain.hpp"
#include "platform/kit/player_body.hpp"
#include "platform/kit/player_health.hpp"
#include "platform/kit/weapon.hpp"
#include "platform/ui/control_group.hpp"
#include "platform/ui/text.hpp"
#include "scenes/catalogue.hpp"
#include "scenes/gameplay/gameplay_scene.hpp"
#include "scenes/gameplay/level_table.hpp"
#include "scenes/gameplay/sequence_skip.hpp"
#include "tests/scenes/game_session.hpp"
#include "tests/support/fresh_engine.hpp"

namespace scenes::test {
namespace {

class LevelInMissionTest : public ::testing::Test {
 protected:
  platform::Engine& engine() { return fresh->engine; }
  void restart() {
    fresh.reset();
    fresh.emplace();
  }
  // The gameplay scene as the menus leave it for `mode` and `level`, with the chosen roster
  // player; `settings` bends the stored settings first (the run has loaded its save by then).
  void open(int mode, int level, int player = 0,
            const std::function<void(game::Nyx_SaveData&)>& settings = {}) {
    registerAll(engine());
    game::setModeNumber(mode);
    game::Nyx_LevelSelection::ModeNum() = mode - 1;
    game::Nyx_GameManager& run = game::Nyx_GameManager::Instance();
    run.sessionStatus = true;
    run.currentLevel = level;
    run.currentPlayerIndex = player;
    // A mission plays only a soldier that was bought: this one was.
    game::Nyx_SaveData& record = game::Nyx_SaveData::Instance().emplace();
    if (bool* owned = game::rosterFlag(record, player))
      *owned = true;
    if (settings)
      settings(record);
    run.initialized = true;
    ASSERT_TRUE(engine().scenes().loadImmediately(kGamePlayScene));
  }
  void run(double seconds) {
    const double end = engine().time().time() + seconds - 1e-9;
    while (engine().time().time() < end && engine().time().scale() > 0.0f)
      engine().runFrame();
  }
  game::Nyx_GameController& controller() {
    auto* c = dynamic_cast<game::Nyx_GameController*>(game::LevelControllerApi::InScene(engine()));
    EXPECT_NE(c, nullptr) << "no level controller tagged \"GameController\"";
    return *c;
  }
  game::GameManager& mission() { return *game::GameManager::Instance(); }
  platform::SceneObject* player() { return engine().findWithTag("Player"); }
  // Straight to the ground, as SKIP does: the player is away while the drop falls.
  void skipTheDrop() { engine().findComponent<SequenceSkip>()->Skip(); }
  std::string text(std::string_view name) {
    platform::SceneObject* o = engine().find(name);
    auto* t = o ? o->getComponent<platform::Text>() : nullptr;
    return t ? t->text() : std::string("<none>");
  }
  // The countdown and the fail reason as their labels hold them, shown or not.
  std::string clock() { return controller().dialogs.timerText->text(); }
  std::string reason() { return controller().dialogs.levelFailText->text(); }
  bool shown(std::string_view name) {
    platform::SceneObject* o = engine().find(name);
    return o != nullptr && o->activeInHierarchy();
  }
  std::vector<std::string> errors() {
    std::vector<std::string> out;
    for (const platform::LogLine& line : engine().log().lines()) {
      if (line.level == platform::LogLevel::Error)
        out.push_back(line.text);
    }
    return out;
  }
  bool logged(const std::string& text) { return engine().log().count(text) > 0; }
  // Keeps the player standing however the soldiers shoot, for a mission that must run its clock.
  void runAlive(double seconds) {
    const double end = engine().time().time() + seconds - 1e-9;
    while (engine().time().time() < end && engine().time().scale() > 0.0f) {
      if (platform::SceneObject* p = player())
        p->getComponent<platform::PlayerHealth>()->heal(100.0f);
      engine().runFrame();
    }
  }

  std::optional<platform::test::FreshEngine> fresh{std::in_place};
};

TEST_F(LevelInMissionTest, EachModesMissionStartsItsLevelWithTheObjectiveAndTheBombModesClock) {
  struct Case {
    int mode;
    int level;
    int player;
    std::string objective;
    std::string clock;  // empty: no countdown on the display
  };
  const Case cases[] = {
      {1, 2, 0, "ELIMINATE 4 ENEMY SOLDIERS", ""},
      {2, 1, 3, "ELIMINATE 3 ENEMY SOLDIERS", ""},
      {3, 1, 1, "DEFUSE 1 BOMB AND ELIMINATE 3 SOLDIERS BEFORE THE TIME RUNS OUT", "02:59"},
      {3, 13, 2, "DEFUSE 5 BOMBS AND ELIMINATE 15 SOLDIERS BEFORE THE TIME RUNS OUT", "05:59"},
      {4, 5, 6, "ELIMINATE 9 ENEMY SOLDIERS", ""},
      {5, 13, 0, "ELIMINATE 17 ENEMY SOLDIERS", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " mission " + std::to_string(c.level));
    restart();
    open(c.mode, c.level, c.player);
    run(1.0 / 60.0);
    EXPECT_TRUE(logged("scen nameGamePlay"));
    EXPECT_TRUE(logged(std::to_string(c.mode))) << "the stored mode number";
    EXPECT_TRUE(logged("Player Index GamePlay: " + std::to_string(c.player)));
    EXPECT_EQ(controller().currentLevel, c.level);
    EXPECT_EQ(game::Nyx_GameManager::Instance().objectives, 1);
    EXPECT_EQ(text("ObjectiveText"), c.objective);
    EXPECT_EQ(shown("LevelTimer"), !c.clock.empty());
    if (!c.clock.empty()) {
      EXPECT_EQ(text("TimerText"), c.clock) << "the first step runs at once";
    }
    ASSERT_NE(engine().find("Player", platform::FindMode::IncludeInactive), nullptr)
        << "the chosen player is there, away while the drop falls";
    // Only the played mission's layout is left of the mode's thirteen.
    run(0.5);
    const game::Levels& layouts = engine()
                                      .findComponent<game::LevelManager>()
                                      ->levelsClass[static_cast<std::size_t>(c.mode - 1)];
    for (int l = 1; l <= kMissionsPerMode; ++l) {
      const auto& layout = layouts.ModeLevels[static_cast<std::size_t>(l - 1)];
      EXPECT_EQ(static_cast<bool>(layout), l == c.level) << "layout " << l;
    }
    EXPECT_TRUE(layouts.ModeLevels[static_cast<std::size_t>(c.level - 1)]->activeInHierarchy());
    EXPECT_EQ(errors(), std::vector<std::string>{});
  }
}

// The controller's start shows the heads-up display, the intro's start hides it again for the
// drop, and the story's keeps the player away: built in that order, each start has its say.
TEST_F(LevelInMissionTest, TheIntroAndTheStoryStillHideWhatTheControllerShowed) {
  open(2, 1);
  run(1.0);
  EXPECT_EQ(mission().pnGamePlay->getComponent<platform::ControlGroup>()->alpha(), 0.0f);
  restart();
  open(1, 1);
  run(1.0);
  EXPECT_EQ(player(), nullptr) << "the player is away during the story";
  EXPECT_EQ(errors(), std::vector<std::string>{});
}

TEST_F(LevelInMissionTest, AMissionShowsTheStoredTerrainAndSoundChoices) {
  open(2, 3, 0, [](game::Nyx_SaveData& saved) {
    saved.treeEnable = false;
    saved.castShadowEnable = false;
    saved.materialType = 2;
    saved.soundVolume = 0.3f;
    saved.musicVolume = 0.4f;
  });
  run(2.0);
  skipTheDrop();
  auto* terrain = engine().findComponent<platform::Terrain>();
  ASSERT_NE(terrain, nullptr) << "the battlefield is in";
  EXPECT_FALSE(terrain->drawTreesAndFoliage());
  EXPECT_FALSE(terrain->castShadows());
  EXPECT_EQ(terrain->materialKind(), platform::TerrainMaterialKind::LegacySpecular);
  int effects = 0;
  int music = 0;
  for (platform::SoundSource* source : engine().findComponents<platform::SoundSource>()) {
    SCOPED_TRACE(source->object().name());
    EXPECT_FLOAT_EQ(source->volume(), source->loop() ? 0.4f : 0.3f);
    ++(source->loop() ? music : effects);
  }
  EXPECT_EQ(music, 1) << "the battle music";
  // The footsteps, the armed gun's shot and reload and the three health packs.
  EXPECT_EQ(effects, 6);
  EXPECT_EQ(errors(), std::vector<std::string>{});
}

TEST_F(LevelInMissionTest, SoundOffMutesThePlayerGunsAndPacksWithoutTakingThemAway) {
  open(2, 1, 0, [](game::Nyx_SaveData& saved) {
    saved.soundEnable = false;
    saved.musicEnable = false;
  });
  run(2.0);
  skipTheDrop();
  for (platform::SoundSource* source : engine().findComponents<platform::SoundSource>())
    ADD_FAILURE() << "'" << source->object().name() << "' still sounds";
  platform::SceneObject* body = player();
  ASSERT_NE(body, nullptr) << "the player is still there";
  EXPECT_NE(body->getComponent<platform::PlayerBody>(), nullptr);
  const auto guns = engine().findComponents<platform::Weapon>();
  ASSERT_EQ(guns.size(), 1u) << "the armed gun is still in the hands";
  EXPECT_FALSE(guns[0]->shotSound->object().activeInHierarchy());
  EXPECT_FALSE(guns[0]->reloadSound->object().activeInHierarchy());

  // A health pack still heals, silently.
  auto packs = engine().findComponents<game::PlayerHealthOrAmoScript>();
  ASSERT_EQ(packs.size(), 3u);
  auto* health = body->getComponent<platform::PlayerHealth>();
  health->hitPoints = 50.0f;
  body->setPosition(packs[0]->object().position());
  run(0.6);
  EXPECT_FLOAT_EQ(health->hitPoints, 70.0f);
  EXPECT_EQ(engine().findComponents<game::PlayerHealthOrAmoScript>().size(), 2u);
  EXPECT_EQ(errors(), std::vector<std::string>{});
}

// The bomb mode's first mission lasts three minutes from its first frame: a player who is still
// at it then has lost, the game-over panel says why, and neither a late win nor a death ends the
// mission again.
TEST_F(LevelInMissionTest, TheBombModesClockLosesAMissionThatRunsOutOfTime) {
  open(3, 1);
  runAlive(178.5);
  EXPECT_EQ(clock(), "00:01");
  EXPECT_FALSE(game::Nyx_GameManager::Instance().gameStatus.has_value());
  runAlive(0.6);
  EXPECT_EQ(game::Nyx_GameManager::Instance().gameStatus, "Loose");
  EXPECT_EQ(reason(), "TIME IS UP");
  EXPECT_FALSE(shown("BattleMusic")) << "the background loop stops";
  // The soldiers are all gone now: too late.
  for (platform::SceneObject* child : game::EnemySpawner::Instance()->object().children())
    child->destroy();
  runAlive(1.5);
  EXPECT_TRUE(shown("PnGameOver"));
  EXPECT_FALSE(mission().isCompleted);
  EXPECT_TRUE(mission().isOver);
  EXPECT_EQ(game::Nyx_SaveData::Instance()->killerLevels, 1) << "nothing opens";
  run(3.0);
  EXPECT_EQ(engine().time().scale(), 0.0f) << "frozen 2 s after the panel";
  EXPECT_EQ(errors(), std::vector<std::string>{});
}

TEST_F(LevelInMissionTest, AWonOrLostMissionStopsTheClock) {
  for (bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    restart();
    open(3, 1);
    runAlive(60.0);
    if (won) {
      for (platform::SceneObject* child : game::EnemySpawner::Instance()->object().children())
        child->destroy();
    } else {
      platform::DamageInfo blast;
      blast.amount = 1000.0f;
      player()->getComponent<platform::PlayerHealth>()->takeDamage(blast);
    }
    run(1.0);
    ASSERT_EQ(won ? mission().isCompleted : mission().isOver, true);
    const std::string stopped = clock();
    run(200.0);
    EXPECT_EQ(clock(), stopped);
    EXPECT_FALSE(game::Nyx_GameManager::Instance().gameStatus.has_value()) << "not lost by time";
    EXPECT_EQ(shown("PnLevelComplete"), won);
    EXPECT_EQ(shown("PnGameOver"), !won);
    EXPECT_EQ(reason(), "YOU WERE KILLED IN ACTION");
    EXPECT_EQ(errors(), std::vector<std::string>{});
  }
}

// Through the driver, as a player meets it: the countdown and the objective on the display once
// the drop has landed, the time-out's panel, and its RETRY.
TEST(LevelInMissionSession, ABombMissionShowsItsClockAndIsRetriedAfterTheTimeRunsOut) {
  GameSession game;
  game.step(3.2);
  game.press("BtnOk");
  game.press("BtnPlay");
  game.step(1.2);
  game.press("ModeSelection/Levels/3");
  game.step(1.2);
  game.press("SelectionKiller/Levels/1");
  game.step(1.2);
  game.press("BtnPlay");
  game.step(1.2);
  game.press("BtnContinue");
  game.step(1.2 + 5.5);
  ASSERT_EQ(game.active(), "GamePlay");
  const double start = game.fresh.engine.time().time();
  // The player is kept alive all along: this is about the clock, not the fight.
  const auto healedStep = [&game] {
    if (platform::SceneObject* p = game.fresh.engine.findWithTag("Player"))
      p->getComponent<platform::PlayerHealth>()->heal(100.0f);
    game.step(0.5);
  };
  for (int s = 0; s < 2 * 45; ++s)
    healedStep();
  EXPECT_EQ(game.text("ObjectiveText"),
            "DEFUSE 1 BOMB AND ELIMINATE 3 SOLDIERS BEFORE THE TIME RUNS OUT");
  // 179 s on the clock at the start, less the 45 s since the scene came in (give or take the
  // frame the loading screen hands over in).
  const std::string clock = game.text("TimerText");
  EXPECT_TRUE(clock == "02:13" || clock == "02:14" || clock == "02:15") << clock;
  // 179 s from the mission's start the time is up; the panel follows 1.5 s later.
  for (int s = 0; s < 2 * (181 - 45); ++s)
    healedStep();
  EXPECT_GT(game.fresh.engine.time().time() - start, 180.5);
  EXPECT_EQ(game.text("Reason"), "TIME IS UP");
  ASSERT_TRUE(game.interactable("CanvasGame/PnGameOver/Box/BtnReplay"));
  game.press("CanvasGame/PnGameOver/Box/BtnReplay");
  game.step(0.2);
  EXPECT_EQ(game.active(), "LoadingScene");
  game.step(5.5);
  ASSERT_EQ(game.active(), "GamePlay");
  game.step(1.0);
  EXPECT_FALSE(game::Nyx_GameManager::Instance().gameStatus.has_value()) << "a fresh mission";
  EXPECT_EQ(game.fresh.engine.time().scale(), 1.0f);
  EXPECT_EQ(game.allErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace scenes::test
