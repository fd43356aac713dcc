// The cash screen's RewardedManager: its 1000-coin reward, the level unlock for coins and its
// alerts.

#include <gtest/gtest.h>

#include <string>

#include "core/preferences.hpp"
#include "menus/rewarded_manager.hpp"
#include "tests/fixtures/mission_test.hpp"

namespace game::test {
namespace {

// Drives the cash screen's manager in a loaded scene and reads the outcome back from the stored
// coins, the balance text and the alert. A reward takes two calls in order: ShowRewarded chooses
// the index, then onRewardedVideoCompleted pays for it. Unlocking is a single call that checks the
// price, pays and later reloads the level selection. Delays are measured with firstTimes, which
// reports -1 for a condition that never held within its window.
class RewardedManagerTest : public MissionTest {
 protected:
  RewardedManager& manager() { return *cashScreen().manager; }
  std::string cash() { return textOf(cashScreen().cashText); }
  bool alertShows(std::string_view text) {
    return shown(cashScreen().alert) && textOf(cashScreen().alertText) == text;
  }
};

TEST_F(RewardedManagerTest, ShowsTheBalanceAndRegistersWhenCreated) {
  setCoins(345);
  load(kCashScene);
  EXPECT_EQ(cash(), "345");
  EXPECT_EQ(RewardedManager::Instance(), &manager());
}

TEST_F(RewardedManagerTest, TheThousandCoinRewardComesOnlyForIndexZero) {
  load(kCashScene);
  setCoins(10);
  manager().ShowRewarded(2);
  manager().onRewardedVideoCompleted();
  EXPECT_EQ(coins(), 10);
  EXPECT_FALSE(shown(cashScreen().alert));

  manager().ShowRewarded(0);
  // Time is counted from here, so the alert is expected at exactly 0.0, in the same call that
  // pays, and gone 3 seconds later.
  mark();
  manager().onRewardedVideoCompleted();
  EXPECT_EQ(coins(), 1010);
  EXPECT_EQ(cash(), "1010");
  const auto first =
      firstTimes({{"alert", [&] { return alertShows("1000 Coins Added to Your Inventory"); }},
                  {"alert gone", [&] { return !shown(cashScreen().alert); }}},
                 4.0);
  EXPECT_EQ(first.at("alert"), 0.0);
  EXPECT_NEAR(first.at("alert gone"), 3.0, kFrame / 2);
}

TEST_F(RewardedManagerTest, UnlockingAllLevelsCostsThePriceAndReloadsTheSelection) {
  struct Case {
    int coins;
    int price;
    int coinsAfter;
    int levelUnlock;
    std::string alert;
    bool reloads;
  };
  // 500 for 500 is the boundary that still buys and leaves 0; one coin less is refused, with coins
  // and unlocked level as they were.
  const Case cases[] = {
      {500, 500, 0, 12, "All Levels Unlocked", true},
      {900, 500, 400, 12, "All Levels Unlocked", true},
      {499, 500, 499, 1, "You Don't Have Enough Cash", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.coins) + " coins for " + std::to_string(c.price));
    restart();
    setCoins(c.coins);
    load(kCashScene);
    manager().UnlockLevels(c.price);
    EXPECT_EQ(coins(), c.coinsAfter);
    EXPECT_EQ(Preferences::Instance()->LevelUnlock(), c.levelUnlock);
    EXPECT_EQ(cash(), std::to_string(c.reloads ? c.coinsAfter : c.coins));
    EXPECT_TRUE(alertShows(c.alert));
    const auto first = firstTimes(
        {{"reloaded", [&] { return engine().scenes().activeSceneName() == "LevelSelection"; }}},
        4.0);
    // A refused purchase must not reload at all, hence the -1 instead of a time.
    EXPECT_NEAR(first.at("reloaded"), c.reloads ? 2.0 + kFrame : -1.0, kFrame / 2);
  }
}

TEST_F(RewardedManagerTest, TheUnlockButtonAndANegativePrice) {
  setCoins(600);
  load(kCashScene);
  ui().pressButton("CashScreen/BtnUnlock");  // bound with the price 500
  EXPECT_EQ(coins(), 100);

  // Plain subtraction would raise the balance from 100 to 200 here, so the price has to be refused
  // before any payment.
  manager().UnlockLevels(-100);
  EXPECT_EQ(coins(), 100) << "a negative price pays nothing";
  EXPECT_EQ(countLines("UnlockLevels was given the price -100; nothing changed"), 1u);
}

}  // namespace
}  // namespace game::test
