// Whole missions as a player plays them, through the automation driver on a fresh data folder:
// from the splash through the menus into the simple mode's first mission, the intro and the
// drop, the gun's controls on the heads-up display, a fight the test aims through the driver's
// look and fire controls, the win with its pay (the double reward once), progress and panels,
// and on into the next mission; a win at the top of the coin range; then a lost mission, its
// replay and the way back to the main menu.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/nyx_game_manager.hpp"
#include "core/preferences.hpp"
#include "mission/game_manager.hpp"
#include "platform/ai/enemy.hpp"
#include "platform/combat/damage.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/kit/hands.hpp"
#include "platform/kit/player_body.hpp"
#include "platform/kit/player_health.hpp"
#include "platform/kit/weapon.hpp"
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

platform::SceneObject* thePlayer(GameSession& game) {
  for (platform::SceneObject* o : game.fresh.engine.findAllWithTag("Player")) {
    if (o->getComponent<platform::PlayerBody>())
      return o;
  }
  return nullptr;
}

// The gun in the player's hands.
platform::Weapon* heldGun(GameSession& game) {
  platform::SceneObject* player = thePlayer(game);
  auto* hands = player ? player->getComponentInChildren<platform::Hands>() : nullptr;
  return hands ? hands->current() : nullptr;
}

// Aims and fires until the mission ends, four minutes at most.
void fightToTheEnd(GameSession& game) {
  for (int frame = 0; frame < 60 * 240 && !mission().isCompleted && !mission().isOver; ++frame) {
    aimAndFire(game);
    game.step(1.0 / 60.0);
  }
  game.ask({{"cmd", "input"}, {"look", {0.0, 0.0}}, {"fire", false}});
}

// On the level-complete panel: X2 REWARD, the video to its end, and OK on the message it pays
// with. False when the button is not there to press.
bool takeDoubleReward(GameSession& game) {
  if (!game.interactable("BtnDoubleReward"))
    return false;
  game.press("BtnDoubleReward");
  for (int s = 0; s < 20 && !game.interactable("BtnOk"); ++s)
    game.step(0.5);
  EXPECT_EQ(game.text("MessageText"), "You Got X2 Gold Bars");
  game.press("BtnOk");
  return true;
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

  // The landing gives the player back, armed with the free carbine: the mission's 81 rounds as a
  // magazine of 30 and the rest in reserve.
  for (int s = 0; s < 120 && !game.interactable("BtnReload"); ++s)
    game.step(0.5);
  platform::Weapon* gun = heldGun(game);
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->object().name(), "Carbine");
  EXPECT_EQ(game.text("AmmoText"), "30 / 51");
  // The gun's controls on the heads-up display: reload from the reserve, and the aim that fires
  // on its own.
  game.press("BtnReload");
  EXPECT_FALSE(gun->reloading()) << "a full magazine does not reload";
  gun->currentAmmo = 21;  // nine shots fired
  game.step(1.0 / 60.0);
  EXPECT_EQ(game.text("AmmoText"), "21 / 51");
  // Under fire: the red flash of a hit covers the screen but not the buttons.
  platform::DamageInfo hit;
  hit.amount = 1.0f;
  thePlayer(game)->getComponent<platform::PlayerHealth>()->takeDamage(hit);
  game.step(1.0 / 60.0);
  ASSERT_FALSE(game.widget("PainFlash").is_null()) << "the flash shows";
  game.press("BtnReload");
  EXPECT_TRUE(gun->reloading());
  game.step(gun->reloadTime + 0.1);
  EXPECT_EQ(game.text("AmmoText"), "30 / 42") << "nine rounds came out of the reserve";
  game.press("AutoAimToggle");
  EXPECT_TRUE(gun->autoFire);
  game.press("AutoAimToggle");
  EXPECT_FALSE(gun->autoFire);

  // The fight.
  const int coinsBefore = game.pref("coins");
  fightToTheEnd(game);
  ASSERT_TRUE(mission().isCompleted) << "the mission was not won";
  EXPECT_FALSE(mission().isOver);
  EXPECT_EQ(mission().dieCount, 3) << "the simple mode's first mission sends three soldiers";
  // Paid at once; the next mission opens in the save record.
  EXPECT_EQ(game.pref("coins"), coinsBefore + 60);
  EXPECT_EQ(game.save()["simpleLevels"], 2);

  game.step(4.6);
  EXPECT_EQ(game.text("TotalKilled"), "TOTAL KILLED:         3");
  EXPECT_EQ(game.text("TotalReward"), "TOTAL REWARD:    60");
  game.step(2.0);
  // The double reward, once: the button goes once it has paid, and a video watched afterwards
  // pays its own twenty coins, never the mission's double again.
  ASSERT_TRUE(takeDoubleReward(game));
  EXPECT_EQ(game.pref("coins"), coinsBefore + 60 + 120);
  EXPECT_FALSE(takeDoubleReward(game)) << "X2 REWARD is gone";
  game::GameManager::Instance()->DoubleRewardFunction();  // as if pressed again somehow
  game.step(10.0);
  EXPECT_EQ(game.pref("coins"), coinsBefore + 60 + 120);
  game.press("BtnNext");
  game.step(0.2);
  EXPECT_EQ(game.active(), "LoadingScene");
  EXPECT_EQ(game.text("Mode") + " - " + game.text("Mission"), "SIMPLE MODE - MISSION 2");
  EXPECT_EQ(game::Nyx_GameManager::Instance().currentLevel, 2);
  game.step(kLoading);
  EXPECT_EQ(game.active(), "GamePlay");
  EXPECT_EQ(game.allErrors(), std::vector<std::string>{});
}

TEST(MissionFlow, AWinAtTheTopOfTheCoinRangeKeepsTheMostCoinsThereAre) {
  GameSession game;
  ASSERT_NO_FATAL_FAILURE(intoTheFirstMission(game));
  constexpr int kMost = std::numeric_limits<int>::max();
  game::Preferences::Instance()->Coins(2'147'483'600);
  game.step(26.0);
  game.press("BtnOpenParachute");
  fightToTheEnd(game);
  ASSERT_TRUE(mission().isCompleted) << "the mission was not won";
  EXPECT_EQ(game.pref("coins"), kMost) << "60 more would have wrapped round to a debt";
  game.step(6.6);
  ASSERT_TRUE(takeDoubleReward(game));
  EXPECT_EQ(game.pref("coins"), kMost);
  EXPECT_EQ(game.text("CoinsText"), std::to_string(kMost));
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
  EXPECT_EQ(game.text("Mode") + " - " + game.text("Mission"), "SIMPLE MODE - MISSION 1")
      << "the same mission again";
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
