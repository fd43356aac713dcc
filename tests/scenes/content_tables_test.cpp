// The designer's tables hold what the game relies on: every screen at its build index, missions
// that grow harder and pay more through each mode, bombs only in the bomb mode, gun bars that rank
// the guns as they fire, and an economy in which a player who wins missions can afford the shops.

#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_modes.hpp"
#include "core/scenes.hpp"
#include "menus/nyx_main_menu.hpp"
#include "platform/engine/scene_manager.hpp"
#include "scenes/catalogue.hpp"
#include "scenes/common/armory.hpp"
#include "scenes/gameplay/level_table.hpp"
#include "scenes/menus/menu_tables.hpp"
#include "tests/support/fresh_engine.hpp"

namespace scenes {
namespace {

TEST(Catalogue, EveryScreenSitsAtItsSceneValueAndTheRestStayReachable) {
  platform::test::FreshEngine fresh;
  registerAll(fresh.engine);
  const platform::SceneManager& catalogue = fresh.engine.scenes();
  // The gameplay scene too: the level controller's retry reloads the active scene by its index.
  for (int value = 0; value <= static_cast<int>(game::Scenes::GamePlay); ++value) {
    EXPECT_EQ(catalogue.nameOfBuildIndex(value), game::sceneName(static_cast<game::Scenes>(value)))
        << "build index " << value;
  }
  for (std::string_view name :
       {game::kLoadingScene, kCharacterShopScene, game::kLevelSelectionScene,
        std::string_view("EnvironmentFree"), std::string_view("EnvironmentExpert"),
        std::string_view("demo"), std::string_view("bench-movers")}) {
    EXPECT_TRUE(catalogue.hasScene(name)) << name;
  }
}

TEST(MissionTables, EachModeGrowsHarderAndPaysMoreWithBombsOnlyInTheBombMode) {
  for (int mode = game::kFirstMode; mode <= game::kLastMode; ++mode) {
    const std::vector<game::levelDetails> rows = missionTable(mode);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kMissionsPerMode)) << "mode " << mode;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const game::levelDetails& row = rows[i];
      SCOPED_TRACE("mode " + std::to_string(mode) + " mission " + std::to_string(i + 1));
      EXPECT_GT(row.noOfEnemies, 0);
      EXPECT_GE(row.bullets, 4 * row.noOfEnemies) << "enough ammunition to win";
      EXPECT_EQ(row.noOfBombs > 0, mode == 3);
      if (i > 0) {
        EXPECT_GT(row.noOfEnemies, rows[i - 1].noOfEnemies);
        EXPECT_GT(row.RewardAmount, rows[i - 1].RewardAmount);
        EXPECT_GE(row.noOfBombs, rows[i - 1].noOfBombs);
      }
    }
  }
  EXPECT_TRUE(missionTable(0).empty());
  EXPECT_TRUE(missionTable(6).empty());
}

TEST(GunTable, EveryBarRanksTheGunsAsTheyFire) {
  // For every pair of guns, a bar is higher exactly when what it stands for is better in the
  // hands: more damage, more range, less spread, a bigger magazine.
  struct Stat {
    const char* bar;
    float (*fight)(const Gun&);
    float (*shop)(const game::GunSpecs&);
  };
  const Stat stats[] = {
      {"DAMAGE", [](const Gun& g) { return g.damage; },
       [](const game::GunSpecs& s) { return s.Damage; }},
      {"RANGE", [](const Gun& g) { return g.range; },
       [](const game::GunSpecs& s) { return s.Range; }},
      {"ACCURACY", [](const Gun& g) { return -g.spread; },
       [](const game::GunSpecs& s) { return s.Accuracy; }},
      {"MAGAZINE", [](const Gun& g) { return static_cast<float>(g.magazine); },
       [](const game::GunSpecs& s) { return s.MagzinSize; }},
  };
  for (const Stat& stat : stats) {
    for (int i = 0; i < kGuns; ++i) {
      for (int j = 0; j < kGuns; ++j) {
        const auto a = static_cast<std::size_t>(i), b = static_cast<std::size_t>(j);
        SCOPED_TRACE(std::string(stat.bar) + ": " + std::string(guns()[a].name) + " against " +
                     std::string(guns()[b].name));
        EXPECT_EQ(stat.fight(guns()[a]) > stat.fight(guns()[b]),
                  stat.shop(gunItems()[a]) > stat.shop(gunItems()[b]));
        EXPECT_GE(stat.shop(gunItems()[a]), 0.0f);
        EXPECT_LE(stat.shop(gunItems()[a]), 1.0f);
      }
    }
  }
}

TEST(ShopTables, NothingSoldFightsWorseThanTheFreeItem) {
  // A gun's damage a second is what wins a fight against a crowd, and no bar shows its rate of
  // fire: a dear gun that does less of it than the free carbine would cost coins to lose with.
  const Gun& carbine = guns()[0];
  for (std::size_t i = 1; i < guns().size(); ++i) {
    const Gun& gun = guns()[i];
    EXPECT_GT(gun.damage * gun.fireRate, carbine.damage * carbine.fireRate) << gun.name;
    EXPECT_GT(gun.price, guns()[i - 1].price) << gun.name;
  }
  // The roster's and the characters' bars act in the fight, every one the better the fuller.
  const auto& plain = rosterPlayers()[0];
  for (const auto& p : rosterPlayers()) {
    SCOPED_TRACE(p.playerName);
    for (auto bar : {&game::PlayerStatistics::Stamina, &game::PlayerStatistics::Batch,
                     &game::PlayerStatistics::Aim, &game::PlayerStatistics::Experience})
      EXPECT_GE(p.*bar, plain.*bar);
  }
  const auto& trooper = characterItems()[0];
  for (const auto& c : characterItems()) {
    SCOPED_TRACE(c.CharacterImage);
    for (auto bar : {&game::CharacterSpecs::Damage, &game::CharacterSpecs::Range,
                     &game::CharacterSpecs::Accuracy, &game::CharacterSpecs::MagzinSize})
      EXPECT_GE(c.*bar, trooper.*bar);
  }
}

int modeRewards(int mode, int missions) {
  const std::vector<game::levelDetails> rows = missionTable(mode);
  int sum = 0;
  for (int i = 0; i < missions; ++i)
    sum += rows[static_cast<std::size_t>(i)].RewardAmount;
  return sum;
}

TEST(Economy, WinningMissionsPaysForTheShops) {
  std::vector<int> prices;
  for (const auto& p : rosterPlayers())
    prices.push_back(p.coinsRequired);
  for (const auto& c : characterItems())
    prices.push_back(c.Price);
  for (const auto& g : gunItems())
    prices.push_back(g.Price);
  EXPECT_EQ(rosterPlayers()[0].coinsRequired, 0);
  EXPECT_EQ(characterItems()[0].Price, 0);
  EXPECT_EQ(gunItems()[0].Price, 0);

  int campaign = game::kNewUserRewardCoins;
  for (int mode = game::kFirstMode; mode <= game::kLastMode; ++mode)
    campaign += modeRewards(mode, kMissionsPerMode);
  EXPECT_GE(campaign, std::accumulate(prices.begin(), prices.end(), 0))
      << "the whole campaign buys everything";
  // The cheapest thing of each shop is within reach after the first three free missions.
  const int early = game::kNewUserRewardCoins + modeRewards(1, 3);
  EXPECT_GE(early, rosterPlayers()[1].coinsRequired);
  EXPECT_GE(early, gunItems()[1].Price);
  EXPECT_GE(early, characterItems()[1].Price);
  // And the first-run gift alone buys nothing: the shops are worth playing for.
  for (int price : prices) {
    if (price > 0) {
      EXPECT_GT(price, game::kNewUserRewardCoins);
    }
  }
}

}  // namespace
}  // namespace scenes
