// The coin service: the reward table, the rewarded-video button, the payout of a completed video
// (its own 20 coins, or twice the mission's reward), the OK button's celebration, the coin
// display and the store panel, and what a second copy of the service does.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ads/ad_mediation_manager.hpp"
#include "core/preferences.hpp"
#include "menus/inapp_or_rewarded_script.hpp"
#include "mission/game_manager.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/tween_animation.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/fixtures/mission_test.hpp"

namespace game::test {
namespace {

const std::string kRewarded = AdSettings{}.rewardedID;

class CoinServiceTest : public MissionTest {
 protected:
  InappOrRewardedScript& service() { return *coinService().service; }
  int overlays() {
    int n = 0;
    for (platform::SceneObject* o : engine().objects())
      n += o->name() == kCoinCanvas ? 1 : 0;
    return n;
  }
  int messagePlays() { return coinService().messageAnimation->timesPlayed(); }
  bool messageShows(std::string_view text) {
    return shown(coinService().messagePanel) && textOf(coinService().messageText) == text;
  }

  // The coin service and the ad manager alone, with a rewarded video loaded.
  void startStore() {
    load(kStoreScene);
    runUntil(1.0);
    ASSERT_TRUE(sdk().isRewardedAdReady(kRewarded));
  }
  // Presses the rewarded-video button and watches the video to its end (3 s on the network).
  void watchVideo() {
    service().RewardedbtnFunction();
    runUntilUnscaled(unscaledNow() + 3.0 + 2 * kFrame);
  }
};

struct RewardRow {
  int index;
  int coins;
  int removeAds;
  std::string message;  // empty: the message panel stays as it was
};

void PrintTo(const RewardRow& row, std::ostream* out) {
  *out << "RewardsFunction(" << row.index << ")";
}

class RewardTableTest : public CoinServiceTest, public ::testing::WithParamInterface<RewardRow> {};

TEST_P(RewardTableTest, GrantsTheRowOfTheIndexAndPlaysTheMessageAnimation) {
  const RewardRow& row = GetParam();
  startStore();
  setCoins(1000);
  service().RewardsFunction(row.index);
  EXPECT_EQ(coins(), 1000 + row.coins);
  EXPECT_EQ(Preferences::Instance()->Removeads(), row.removeAds);
  EXPECT_EQ(messagePlays(), 1);
  if (row.message.empty()) {
    EXPECT_FALSE(shown(coinService().messagePanel));
  } else {
    EXPECT_TRUE(messageShows(row.message));
  }
  EXPECT_FALSE(shown(coinService().display)) << "a grant does not refresh the coin display";
}

INSTANTIATE_TEST_SUITE_P(Rows, RewardTableTest,
                         ::testing::Values(RewardRow{0, 0, 1, ""}, RewardRow{1, 50, 0, ""},
                                           RewardRow{2, 100, 0, ""}, RewardRow{3, 200, 0, ""},
                                           RewardRow{4, 350, 0, ""}, RewardRow{5, 0, 0, ""},
                                           RewardRow{6, 20, 0, "You Got 20 Gold Bars"},
                                           RewardRow{7, 0, 0, ""}, RewardRow{-1, 0, 0, ""}),
                         [](const auto& param) {
                           const int a = param.param.index;
                           return a < 0 ? "Minus" + std::to_string(-a) : std::to_string(a);
                         });

TEST_F(CoinServiceTest, ACompletedVideoPaysTwentyCoinsWithItsMessage) {
  startStore();
  setCoins(100);
  service().RewardedbtnFunction();
  EXPECT_EQ(countLines("Rewarded available"), 1u);
  EXPECT_TRUE(service().IsRewardedButton);
  EXPECT_EQ(messagePlays(), 0);
  mark();
  const auto first = firstTimes(
      {{"paid", [&] { return coins() == 120; }},
       {"message", [&] { return messageShows("You Got 20 Gold Bars"); }},
       {"message routine over", [&] { return coins() == 120 && service().routineCount() == 0; }}},
      6.0, Clock::Unscaled);
  EXPECT_NEAR(first.at("paid"), 3.0, 1.5 * kFrame) << "the network shows a video for 3 s";
  EXPECT_EQ(first.at("message"), first.at("paid"));
  EXPECT_NEAR(first.at("message routine over"), first.at("paid") + 1.5, 1.5 * kFrame);
  EXPECT_TRUE(messageShows("You Got 20 Gold Bars")) << "nothing hides the message panel";
  EXPECT_EQ(messagePlays(), 1);
  EXPECT_EQ(coins(), 120);
  EXPECT_FALSE(shown(coinService().display)) << "the display waits for OK";
}

TEST_F(CoinServiceTest, WithoutAReadyVideoTheButtonSaysSoAndPaysNothing) {
  load(kStoreScene);  // nothing has loaded yet
  setCoins(100);
  service().RewardedbtnFunction();
  EXPECT_TRUE(messageShows("Rewarded video not available"));
  EXPECT_EQ(messagePlays(), 1);
  EXPECT_FALSE(service().IsRewardedButton);
  EXPECT_EQ(countLines("Rewarded available"), 0u);
  runUntilUnscaled(5.0);
  EXPECT_EQ(coins(), 100);
  EXPECT_EQ(network().shows(kRewarded), 0);
}

TEST_F(CoinServiceTest, OkCelebratesOneGainWithOneCoinAnimationAndOneDelayedRefresh) {
  startStore();
  setCoins(100);
  watchVideo();
  ASSERT_EQ(coins(), 120);
  mark();
  ui().pressButton("MessagePanel/BtnOk");
  EXPECT_EQ(overlays(), 1);
  EXPECT_FALSE(service().IsRewardedButton);
  runUntil(0.5);
  ui().pressButton("MessagePanel/BtnOk");  // a second press celebrates nothing
  EXPECT_EQ(overlays(), 1);
  runUntil(1.0 + kFrame);
  EXPECT_TRUE(shown(coinService().display));
  EXPECT_EQ(textOf(coinService().coinsText), "120");
  // Had the second press scheduled a refresh too, it would come at 1.5 s.
  coinService().coinsText->setText("unrefreshed");
  runUntil(2.0);
  EXPECT_EQ(textOf(coinService().coinsText), "unrefreshed");
}

TEST_F(CoinServiceTest, TheCoinDisplayShowsTheBalanceAndANegativeOneAsZero) {
  startStore();
  const std::pair<int, int> cases[] = {{250, 250}, {0, 0}, {-40, 0}};
  for (const auto& [stored, shownAs] : cases) {
    SCOPED_TRACE(stored);
    setCoins(stored);
    service().HideCoins();
    EXPECT_FALSE(shown(coinService().display));
    service().ShowCoins();
    EXPECT_TRUE(shown(coinService().display));
    EXPECT_EQ(textOf(coinService().coinsText), std::to_string(shownAs));
    EXPECT_EQ(coins(), shownAs) << "a negative balance is stored as 0";
  }
}

TEST_F(CoinServiceTest, TheStorePanelOpensWithItsAnimationAndRemoveAdsIsKept) {
  startStore();
  service().InappPanelCallFunction();
  EXPECT_TRUE(shown(coinService().storePanel));
  EXPECT_EQ(coinService().storePanelAnimation->timesPlayed(), 1);
  service().Removeads();
  EXPECT_EQ(Preferences::Instance()->Removeads(), 1);
}

TEST_F(CoinServiceTest, DoubleRewardPaysTwiceTheMissionsRewardOnceWithItsMessage) {
  startMission(2, 3);  // level 3 pays 150
  runUntil(1.0);
  setCoins(0);
  GameManager& manager = *scene().manager;
  manager.LevelComplete();
  runUntil(13.0);  // past the won sequence and the interstitial it shows 8.5 s into it
  ASSERT_EQ(coins(), 150);
  ASSERT_TRUE(sdk().isRewardedAdReady(kRewarded));
  const int plays = messagePlays();

  ui().pressButton("PnLevelComplete/BtnDoubleReward");
  EXPECT_TRUE(service().isDoubleReward);
  runUntilUnscaled(unscaledNow() + 3.0 + 2 * kFrame);
  EXPECT_EQ(coins(), 150 + 300);
  EXPECT_TRUE(messageShows("You Got X2 Gold Bars"));
  EXPECT_EQ(messagePlays(), plays) << "the double reward's message comes without the animation";

  // One request, one payout: the next video pays its own reward.
  EXPECT_FALSE(service().isDoubleReward);
  runUntil(now() + 1.0);  // the next video has loaded
  watchVideo();
  EXPECT_EQ(coins(), 450 + 20);

  // One payout a won mission: pressed again, the button asks for no video; a double-reward
  // request left over (a video closed early) pays what any video pays.
  ui().pressButton("PnLevelComplete/BtnDoubleReward");
  EXPECT_FALSE(service().isDoubleReward);
  EXPECT_EQ(countLines("The double reward of this mission is not on offer; no video was asked for"),
            1u);
  service().isDoubleReward = true;
  runUntil(now() + 1.0);
  watchVideo();
  EXPECT_EQ(coins(), 470 + 20);
  EXPECT_EQ(countLines("This mission's double reward is not open; the video's own reward was paid"),
            1u);
  manager.CoinsDoubleFunction();
  EXPECT_EQ(coins(), 490) << "the mission pays its double reward once";
}

TEST_F(CoinServiceTest, AMissionNotWonHasNoDoubleRewardToPay) {
  startMission(2, 3);
  runUntil(1.0);
  setCoins(0);
  GameManager& manager = *scene().manager;
  manager.CoinsDoubleFunction();
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(countLines("The double reward waits for a won mission; nothing was paid"), 1u);
  manager.GameOver();
  manager.LevelComplete();
  manager.CoinsDoubleFunction();
  EXPECT_EQ(coins(), 0) << "a lost mission is not won by a late report";
}

TEST_F(CoinServiceTest, ADoubleRewardWithNoMissionPaysTheVideosOwnReward) {
  startStore();
  setCoins(0);
  service().isDoubleReward = true;
  watchVideo();
  EXPECT_EQ(coins(), 20);
  EXPECT_TRUE(messageShows("You Got 20 Gold Bars"));
  EXPECT_EQ(countLines("No mission to double the reward of; the video's own reward was paid "
                       "instead"),
            1u);
}

TEST_F(CoinServiceTest, ALaterCopyTakesOverAndAVideoStillPaysOnce) {
  startStore();
  InappOrRewardedScript* first = &service();
  const platform::Ref<InappOrRewardedScript> firstRef(first);
  const platform::Ref<platform::SceneObject> firstObject = first->object();
  load(kStoreScene);  // a later screen brings its own copy (and its own ad manager)
  runUntil(1.0);
  EXPECT_NE(InappOrRewardedScript::_instance(), first);
  EXPECT_EQ(InappOrRewardedScript::_instance(), &service());
  EXPECT_FALSE(firstRef) << "the earlier copy is gone";
  EXPECT_TRUE(firstObject) << "only the component: its object may hold other services";
  setCoins(0);
  watchVideo();
  EXPECT_EQ(coins(), 20);
}

// A second scene with the managers object brings a second ad manager, which removes its own
// object, and a second coin service on that object: the run keeps the first ad manager and a
// coin service that pays every video once.
TEST_F(CoinServiceTest, ASecondManagersObjectLeavesTheFirstManagersInPlace) {
  load(kManagersScene);
  runUntil(1.0);
  AdMediationManager* ads = AdMediationManager::Instance();
  InappOrRewardedScript* first = InappOrRewardedScript::_instance();
  ASSERT_NE(ads, nullptr);
  ASSERT_NE(first, nullptr);
  const platform::Ref<platform::SceneObject> managers = ads->object();
  load(kManagersScene);
  runUntil(now() + 1.0);
  EXPECT_TRUE(managers) << "the first managers object stays";
  EXPECT_EQ(AdMediationManager::Instance(), ads);
  EXPECT_EQ(InappOrRewardedScript::_instance(), first);
  EXPECT_EQ(countLines("The coin service on 'Managers' is being removed; the one on 'Managers' "
                       "stays"),
            1u);
  setCoins(0);
  const platform::Ref<InappOrRewardedScript> service(InappOrRewardedScript::_instance());
  ASSERT_TRUE(service);
  service->RewardedbtnFunction();
  runUntilUnscaled(unscaledNow() + 3.0 + 2 * kFrame);
  EXPECT_EQ(coins(), 20) << "one subscriber, one payout";
}

TEST_F(CoinServiceTest, TheServiceSurvivesSceneLoadsAndStaysSubscribed) {
  startStore();
  load("MainMenu");
  ASSERT_NE(InappOrRewardedScript::_instance(), nullptr);
  EXPECT_EQ(engine().scenes().activeSceneName(), "MainMenu");
  runUntil(1.0);
  setCoins(0);
  watchVideo();
  EXPECT_EQ(coins(), 20);
}

}  // namespace
}  // namespace game::test
