// What the shops and the roster sell, as it reaches a mission, played through the automation
// driver on a fresh data folder: a gun or a character looked at but never bought is not what the
// mission uses (and the shop, opened again, shows what it will use), the menus' gun shop leads to
// a mission with an owned soldier, and the bars of what was bought are what the fight does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/nyx_game_manager.hpp"
#include "core/preferences.hpp"
#include "menus/gun_selection.hpp"
#include "mission/fighter_profile.hpp"
#include "mission/game_manager.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/kit/player_body.hpp"
#include "platform/kit/player_health.hpp"
#include "platform/kit/weapon.hpp"
#include "platform/ui/image.hpp"
#include "scenes/common/armory.hpp"
#include "tests/scenes/game_session.hpp"

namespace scenes::test {
namespace {

constexpr double kFade = 1.2;
constexpr double kLoading = 5.5;

// The five guns in the player's hands, in the gun shop's order.
std::vector<platform::Weapon*> carriedGuns(platform::Engine& engine) {
  std::vector<platform::Weapon*> out;
  for (const Gun& gun : guns()) {
    platform::SceneObject* object = nullptr;
    for (platform::SceneObject* o : engine.objects()) {
      if (o->name() == gun.name && o->getComponent<platform::Weapon>())
        object = o;
    }
    out.push_back(object ? object->getComponent<platform::Weapon>() : nullptr);
  }
  return out;
}

// The player on the ground, put away or not (it is away while the drop falls).
platform::SceneObject* thePlayer(platform::Engine& engine) {
  return engine.find("Player", platform::FindMode::IncludeInactive);
}

// From the main menu's GUNS through CONTINUE and the loading screen into the mission.
void continueIntoTheMission(GameSession& game) {
  game.press("BtnContinue");
  game.step(kFade);
  ASSERT_EQ(game.active(), "LoadingScene");
  game.step(kLoading);
  ASSERT_EQ(game.active(), "GamePlay");
}

TEST(ShopsToMission, AGunLookedAtButNeverBoughtIsNeitherShownNorArmed) {
  GameSession game(game::sceneName(game::Scenes::MainMenu));
  game.step(0.1);
  game.press("BtnOk");
  game.press("BtnGuns");
  game.step(kFade);
  ASSERT_EQ(game.active(), "GunSelection");
  // The sniper rifle, 1500 coins, looked at and left through HOME.
  game.press("Item4");
  EXPECT_EQ(game.text("PriceText"), "1500");
  EXPECT_FALSE(game.interactable("BtnContinue"));
  EXPECT_EQ(game.pref("gunid"), 4) << "the shop keeps what was looked at";
  game.press("BtnHome");
  game.step(kFade);
  ASSERT_EQ(game.active(), "MainMenu");

  // Back in the shop: it shows the gun the mission will arm, the free carbine, ready to go.
  game.press("BtnGuns");
  game.step(kFade);
  ASSERT_EQ(game.active(), "GunSelection");
  EXPECT_EQ(game::GunSelection::_instance()->value, 0);
  EXPECT_TRUE(game.interactable("BtnContinue"));
  EXPECT_TRUE(game.widget("PriceText").is_null()) << "no price tag for an owned gun";
  const int coins = game.pref("coins");
  ASSERT_NO_FATAL_FAILURE(continueIntoTheMission(game));

  platform::Engine& engine = game.fresh.engine;
  const std::vector<platform::Weapon*> carried = carriedGuns(engine);
  ASSERT_NE(carried[0], nullptr);
  ASSERT_NE(carried[4], nullptr);
  EXPECT_TRUE(carried[0]->object().activeSelf()) << "the carbine is armed";
  EXPECT_FALSE(carried[4]->object().activeSelf()) << "the sniper rifle was never bought";
  EXPECT_EQ(game.pref("coins"), coins) << "and nothing was taken for it";
  EXPECT_TRUE(contains(game.log(), "The chosen gun 4 is not owned; gun 0 is used instead"));
}

TEST(ShopsToMission, TheMenusGunShopLeadsToAMissionWithAnOwnedSoldier) {
  // A new save's run state names roster player 1, the 100-coin scout nobody bought; the gun shop
  // off the main menu skips the roster.
  GameSession game(game::sceneName(game::Scenes::MainMenu));
  game.step(0.1);
  game.press("BtnOk");
  EXPECT_EQ(game::Nyx_GameManager::Instance().currentPlayerIndex, 1);
  game.press("BtnGuns");
  game.step(kFade);
  ASSERT_NO_FATAL_FAILURE(continueIntoTheMission(game));
  EXPECT_EQ(game::Nyx_GameManager::Instance().currentPlayerIndex, 0);
  EXPECT_TRUE(contains(game.log(), "Roster player 1 is not owned; player 0 plays instead"));
  game.step(0.1);
  EXPECT_EQ(game::GameManager::Instance()->UiImage->picture(), "player-0");
}

TEST(ShopsToMission, WhatTheBarsOfTheSoldierAndTheCharacterPromiseIsWhatTheFightDoes) {
  GameSession game(game::sceneName(game::Scenes::MainMenu));
  game.step(0.1);
  game.press("BtnOk");
  game::Preferences::Instance()->Coins(5000);
  // The night character (1400) from the character shop, and back to the menu.
  game.press("BtnCharacters");
  game.step(kFade);
  game.press("Item4");
  game.press("BtnBuy");
  game.press("BtnOk");
  game.press("BtnBack");
  game.step(kFade);
  // The legend (1400) from the roster, then the free carbine.
  game.press("BtnPlay");
  game.step(kFade);
  game.press("ModeSelection/Levels/2");
  game.step(kFade);
  game.press("SelectionSimple/Levels/1");
  game.step(kFade);
  game.press("Select6");
  game.press("BtnBuy");
  game.press("BtnOk");
  EXPECT_EQ(game.text("Price"), "PURCHASED");
  game.press("BtnPlay");
  game.step(kFade);
  ASSERT_NO_FATAL_FAILURE(continueIntoTheMission(game));

  platform::Engine& engine = game.fresh.engine;
  const game::PlayerStatistics& legend = rosterPlayers()[6];
  const game::CharacterSpecs& night = characterItems()[4];
  platform::SceneObject* player = thePlayer(engine);
  ASSERT_NE(player, nullptr);
  const auto* body = player->getComponent<platform::PlayerBody>();
  const auto* health = player->getComponent<platform::PlayerHealth>();
  // Each bar, read the way the shops show it, against what the mission made of it.
  const Gun& carbine = guns()[0];
  const platform::Weapon& gun = *carriedGuns(engine)[0];
  struct Row {
    const char* bar;
    float fight;
    float plain;
    float factor;
  };
  const Row rows[] = {
      {"STAMINA: walking speed", body->walkSpeed, 5.0f, game::barFactor(legend.Stamina)},
      {"BATCH: hit points", health->maxHitPoints, 100.0f, game::barFactor(legend.Batch)},
      {"AIM and ACCURACY: spread", gun.spread, carbine.spread,
       game::barFactor(legend.Aim, true) * game::barFactor(night.Accuracy, true)},
      {"EXPERIENCE: reload time", gun.reloadTime, carbine.reloadTime,
       game::barFactor(legend.Experience, true)},
      {"DAMAGE", gun.damage, carbine.damage, game::barFactor(night.Damage)},
      {"RANGE", gun.range, carbine.range, game::barFactor(night.Range)},
      {"MAGAZINE", static_cast<float>(gun.maxAmmo), static_cast<float>(carbine.magazine),
       game::barFactor(night.MagzinSize)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.bar);
    EXPECT_NEAR(r.fight, r.plain * r.factor, 0.5f);
    EXPECT_GT(r.factor > 1.0f ? r.fight : r.plain, r.factor > 1.0f ? r.plain : r.fight)
        << "a fuller bar is a better soldier";
  }
  EXPECT_EQ(health->hitPoints, health->maxHitPoints) << "the soldier starts unhurt";
}

}  // namespace
}  // namespace scenes::test
