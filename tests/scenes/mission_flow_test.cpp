// Whole missions as a player plays them, through the automation driver on a fresh data folder:
// from the splash through the menus into the simple mode's first mission, the intro and the
// drop, a fight the test aims through the driver's look and fire controls, the win with its pay,
// progress and panels, and on into the next mission; then a lost mission, its replay and the
// way back to the main menu.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/nyx_game_manager.hpp"
#include "mission/game_manager.hpp"
#include "platform/ai/enemy.hpp"
#include "platform/combat/damage.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/kit/player_body.hpp"
#include "platform/kit/player_health.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/raycast_hit.hpp"
#include "tests/scenes/game_session.hpp"

namespace scenes::test {
namespace {

constexpr double kFade = 1.2;
// The loading screen's wait, its background load and the fade.
constexpr double kLoading = 5.5;

// The chest of the nearest live enemy the player's eyes see, if any.
std::optional<platform::Vec3> visibleEnemy(platform::Engine& engine, platform::Vec3 eye) {
  std::optional<platform::Vec3> best;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (platform::Enemy* enemy : engine.findComponents<platform::Enemy>()) {
    if (!enemy->alive())
      continue;
    const platform::Vec3 chest = enemy->object().position() + platform::Vec3(0.0f, 1.2f, 0.0f);
    const float distance = platform::distance(eye, chest);
    if (distance >= bestDistance)
      continue;
    const auto hit = engine.system<platform::PhysicsWorld>().raycast(eye, (chest - eye) / distance,
                                                                     distance + 1.0f);
    if (hit && hit->object && platform::findDamageable(*hit->object) == enemy) {
      best = chest;
      bestDistance = distance;
    }
  }
  return best;
}

// One frame of play: turn the view towards the nearest enemy in sight through the driver's look
// control and hold the trigger once the aim is close; with nobody in sight, let go.
void aimAndFire(GameSession& game) {
  platform::Engine& engine = game.fresh.engine;
  platform::SceneObject* player = engine.findWithTag("Player");
  auto* body = player ? player->getComponent<platform::PlayerBody>() : nullptr;
  std::optional<platform::Vec3> target;
  if (body && body->view)
    target = visibleEnemy(engine, body->view->position());
  if (!target) {
    game.ask({{"cmd", "input"}, {"look", {0.0, 0.0}}, {"fire", false}});
    return;
  }
  const platform::Vec3 d = glm::normalize(*target - body->view->position());
  const float yaw = platform::wrapDegrees(glm::degrees(std::atan2(d.x, d.z)) - body->yaw());
  const float pitch = glm::degrees(std::asin(d.y)) - body->pitch();
  const bool onTarget = std::abs(yaw) < 2.0f && std::abs(pitch) < 2.0f;
  game.ask({{"cmd", "input"}, {"look", {0.6 * yaw, 0.6 * pitch}}, {"fire", onTarget}});
}

game::GameManager& mission() {
  return *game::GameManager::Instance();
}

// From the splash to the loading screen of the simple mode's first mission, with the free
// player and gun, as the menu flow test walks it.
void intoTheFirstMission(GameSession& game) {
  game.step(3.2);
  ASSERT_EQ(game.active(), "MainMenu");
  game.press("BtnOk");
  game.press("BtnPlay");
  game.step(kFade);
  game.press("ModeSelection/Levels/2");
  game.step(kFade);
  game.press("SelectionSimple/Levels/1");
  game.step(kFade);
  game.press("BtnPlay");
  game.step(kFade);
  game.press("BtnContinue");
  game.step(kFade);
  ASSERT_EQ(game.active(), "LoadingScene");
  game.step(kLoading);
  ASSERT_EQ(game.active(), "GamePlay");
}

TEST(MissionFlow, TheFirstMissionIsDroppedIntoFoughtWonAndLeadsToTheNext) {
  GameSession game;
  ASSERT_NO_FATAL_FAILURE(intoTheFirstMission(game));

  // The intro types its briefing; the jump (23 s) shows the parachute button, which can be
  // pressed once the fade has uncovered the screen again.
  game.step(7.5);
  EXPECT_EQ(game.text("Line"),
            "This is a secret mission and you are the secret agent of this mission");
  game.step(18.5);
  ASSERT_TRUE(game.interactable("BtnOpenParachute"));
  game.press("BtnOpenParachute");
  EXPECT_EQ(game.ask({{"cmd", "objects"}, {"name", "Canopy"}})["objects"][0]["active"], true);

  // The landing gives the player back; then the fight.
  const int coinsBefore = game.pref("coins");
  for (int frame = 0; frame < 60 * 240 && !mission().isCompleted && !mission().isOver; ++frame) {
    aimAndFire(game);
    game.step(1.0 / 60.0);
  }
  game.ask({{"cmd", "input"}, {"look", {0.0, 0.0}}, {"fire", false}});
  ASSERT_TRUE(mission().isCompleted) << "the mission was not won";
  EXPECT_FALSE(mission().isOver);
  EXPECT_EQ(mission().dieCount, 4) << "the simple mode's first mission sends four soldiers";
  // Paid at once; the next mission opens in the save record.
  EXPECT_EQ(game.pref("coins"), coinsBefore + 60);
  EXPECT_EQ(game.save()["simpleLevels"], 2);

  game.step(4.6);
  EXPECT_EQ(game.text("TotalKilled"), "TOTAL KILLED:         4");
  EXPECT_EQ(game.text("TotalReward"), "TOTAL REWARD:    60");
  game.step(2.0);
  game.press("BtnNext");
  game.step(0.2);
  EXPECT_EQ(game.active(), "LoadingScene");
  EXPECT_EQ(game.text("Mission"), "SIMPLE MODE - MISSION 2");
  EXPECT_EQ(game::Nyx_GameManager::Instance().currentLevel, 2);
  game.step(kLoading);
  EXPECT_EQ(game.active(), "GamePlay");
  EXPECT_EQ(game.allErrors(), std::vector<std::string>{});
}

TEST(MissionFlow, ALostMissionIsReplayedAndLeftForTheMainMenu) {
  GameSession game;
  ASSERT_NO_FATAL_FAILURE(intoTheFirstMission(game));
  const int coins = game.pref("coins");

  // Nobody fires back: the soldiers win.
  for (int s = 0; s < 300 && !mission().isOver; ++s)
    game.step(1.0);
  ASSERT_TRUE(mission().isOver);
  // The panel comes at 1.5 s, the fade that covers it lifts from 2 s to 2.5 s.
  game.step(3.0);
  EXPECT_TRUE(game.interactable("CanvasGame/PnGameOver/Box/BtnReplay"));
  EXPECT_EQ(game.pref("coins"), coins) << "a lost mission pays nothing";
  EXPECT_EQ(game.save()["simpleLevels"], 1);

  game.press("CanvasGame/PnGameOver/Box/BtnReplay");
  game.step(0.2);
  EXPECT_EQ(game.active(), "LoadingScene");
  EXPECT_EQ(game.text("Mission"), "SIMPLE MODE - MISSION 1") << "the same mission again";
  game.step(kLoading);
  ASSERT_EQ(game.active(), "GamePlay");
  EXPECT_FALSE(mission().isOver) << "a fresh mission";

  for (int s = 0; s < 300 && !mission().isOver; ++s)
    game.step(1.0);
  ASSERT_TRUE(mission().isOver);
  game.step(3.0);
  game.press("CanvasGame/PnGameOver/Box/BtnMainMenu");
  game.step(0.7);
  EXPECT_EQ(game.active(), "MainMenu");
  EXPECT_EQ(game.allErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace scenes::test
