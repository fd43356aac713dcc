// The scenes outside the game's flow, pressed through the automation driver as a tester meets
// them: the ad test screen with its three ads on the simulated network and its count of paid
// rewards, the splash card in front of it, and the two demonstration camera scenes fading to each
// other.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/scenes.hpp"
#include "menus/main_cam_scene1.hpp"
#include "menus/main_cam_scene2.hpp"
#include "platform/ads/ad_mediation_sdk.hpp"
#include "platform/ads/ad_types.hpp"
#include "platform/ads/simulated_ad_network.hpp"
#include "platform/ads/splash_ad_sdk.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/fade/scene_fade.hpp"
#include "platform/graphics/camera.hpp"
#include "scenes/common/ad_settings.hpp"
#include "scenes/menus/screens.hpp"
#include "tests/scenes/game_session.hpp"

namespace scenes::test {
namespace {

// A fade covers for half a second, loads, and uncovers for another half.
constexpr double kFade = 1.2;

platform::SimulatedAdNetwork& network(GameSession& game) {
  return game.fresh.engine.system<platform::SimulatedAdNetwork>();
}

std::string bannerId() {
  return std::string(adSettings().bannerID);
}
std::string interstitialId() {
  return std::string(adSettings().interstitialID);
}
std::string rewardedId() {
  return std::string(adSettings().rewardedID);
}

TEST(AdTestScreen, ItsButtonsShowEachKindOfAdAndTheCountFollowsThePaidRewards) {
  GameSession game(game::kSampleScene);
  ASSERT_TRUE(game.started);
  game.step(1.0);  // the first interstitial and rewarded video load in half a second
  EXPECT_EQ(game.text("RewardText"), "0");
  const auto& splash = game.fresh.engine.system<platform::SplashAdSdk>();
  EXPECT_EQ(splash.timesShown(), 1) << "the splash is asked for on every GUI pass, shown once";
  EXPECT_GT(splash.requests(), 1);

  // The banner: created hidden by the ad manager, shown by the button.
  const auto& sdk = game.fresh.engine.system<platform::AdMediationSdk>();
  ASSERT_NE(sdk.banner(bannerId()), nullptr);
  EXPECT_FALSE(sdk.banner(bannerId())->shown);
  game.press("BtnShowBanner");
  EXPECT_TRUE(sdk.banner(bannerId())->shown);

  // An interstitial covers the screen for its three seconds; the next one is asked for at its
  // close.
  game.press("BtnShowInterstitial");
  EXPECT_EQ(network(game).shows(interstitialId()), 1);
  EXPECT_TRUE(sdk.isShowing());
  game.step(3.1);
  EXPECT_FALSE(sdk.isShowing());
  EXPECT_EQ(network(game).loadRequests(interstitialId()), 2);
  EXPECT_EQ(game.text("RewardText"), "0") << "an interstitial pays nothing";

  // Each rewarded video watched to the end counts once here, and the run's coin service pays its
  // coins once, with its message over the screen until OK.
  struct Video {
    std::string count;
    int coins;
  };
  for (const Video& v : {Video{"1", 20}, Video{"2", 40}}) {
    game.press("BtnShowRewarded");
    game.step(3.1);
    EXPECT_EQ(game.text("RewardText"), v.count);
    EXPECT_EQ(game.pref("coins"), v.coins);
    EXPECT_EQ(game.text("MessageText"), "You Got 20 Gold Bars");
    game.press("BtnOk");
    game.step(0.6);  // the next video loads
  }
  EXPECT_EQ(network(game).shows(rewardedId()), 2);

  // The way back to the game.
  game.press("BtnMainMenu");
  game.step(kFade);
  EXPECT_EQ(game.active(), "MainMenu");
  EXPECT_EQ(game.allErrors(), std::vector<std::string>{});
}

TEST(AdTestScreen, OnlyAVideoWatchedToTheEndCounts) {
  struct Case {
    std::string what;
    double loadedFor;  // seconds from the screen's start to the press
    platform::ShowOutcome outcome;
    int expectedShows;
    std::string expectedCount;
    int expectedCoins;
  };
  const std::vector<Case> cases = {
      {"watched to the end", 1.0, platform::ShowOutcome::WatchedToEnd, 1, "1", 20},
      {"closed early", 1.0, platform::ShowOutcome::ClosedEarly, 1, "0", 0},
      {"failed to display", 1.0, platform::ShowOutcome::FailedToDisplay, 1, "0", 0},
      // Pressed before the first video has loaded: nothing is shown and nothing is said.
      {"not loaded yet", 0.2, platform::ShowOutcome::WatchedToEnd, 0, "0", 0},
  };
  for (const Case& c : cases) {
    GameSession game(game::kSampleScene);
    ASSERT_TRUE(game.started);
    network(game).script().shows.push_back(c.outcome);
    game.step(c.loadedFor);
    game.press("BtnShowRewarded");
    game.step(3.5);
    EXPECT_EQ(network(game).shows(rewardedId()), c.expectedShows) << c.what;
    EXPECT_EQ(game.text("RewardText"), c.expectedCount) << c.what;
    EXPECT_EQ(game.pref("coins"), c.expectedCoins) << c.what;
    EXPECT_EQ(game.allErrors(), std::vector<std::string>{}) << c.what;
  }
}

TEST(AdTestSplash, OpensTheAdTestScreenFiveSecondsAfterItStartsWithItsAdsLoaded) {
  GameSession game(kAdTestSplashScene);
  ASSERT_TRUE(game.started);
  game.step(4.9);
  EXPECT_EQ(game.active(), kAdTestSplashScene);
  game.step(0.2);
  ASSERT_EQ(game.active(), game::kSampleScene);
  // The card built the ad manager, so the first video is ready the moment the screen opens.
  game.press("BtnShowRewarded");
  EXPECT_EQ(network(game).shows(rewardedId()), 1);
  game.step(3.1);
  EXPECT_EQ(game.text("RewardText"), "1");
  EXPECT_EQ(game.pref("coins"), 20);
  EXPECT_EQ(game.allErrors(), std::vector<std::string>{});
}

// The camera the scene is seen through, and whether it carries the switch of type T.
template <typename T>
bool mainCameraCarries(GameSession& game) {
  platform::Camera* camera = platform::Camera::main(game.fresh.engine);
  return camera != nullptr && camera->object().getComponent<T>() != nullptr;
}

TEST(DemoCameraScenes, EachSceneFadesToTheOtherThroughItsCamerasButton) {
  GameSession game(game::kDemoScene1);
  ASSERT_TRUE(game.started);
  game.step(0.5);
  EXPECT_TRUE(mainCameraCarries<game::MainCamScene1>(game));
  const platform::Vec3 firstView = platform::Camera::main(game.fresh.engine)->object().position();
  const auto& fade = game.fresh.engine.system<platform::SceneFade>();

  game.press("BtnOpenScene2");
  game.step(0.25);
  EXPECT_EQ(fade.phase(), platform::FadePhase::Covering);
  EXPECT_GT(fade.opacity(), 0.0f);
  EXPECT_LT(fade.opacity(), 1.0f);
  EXPECT_EQ(game.active(), game::kDemoScene1) << "the scene changes only once it is covered";
  game.step(kFade);
  ASSERT_EQ(game.active(), game::kDemoScene2);
  EXPECT_FALSE(fade.isFading());
  EXPECT_TRUE(mainCameraCarries<game::MainCamScene2>(game));
  EXPECT_NE(platform::Camera::main(game.fresh.engine)->object().position(), firstView)
      << "the second scene looks from its own place";
  EXPECT_TRUE(game.widget("BtnOpenScene2").is_null());

  game.press("BtnOpenScene1");
  game.step(kFade);
  EXPECT_EQ(game.active(), game::kDemoScene1);
  EXPECT_TRUE(mainCameraCarries<game::MainCamScene1>(game));
  EXPECT_EQ(game.allErrors(), std::vector<std::string>{});
}

TEST(Catalogue, EverySceneTheGameLoadsByNameHasABuilder) {
  platform::test::FreshEngine fresh;
  registerAll(fresh.engine);
  for (std::string_view name : game::kLoadedSceneNames)
    EXPECT_TRUE(fresh.engine.scenes().hasScene(name)) << name;
  EXPECT_TRUE(fresh.engine.scenes().hasScene(kAdTestSplashScene));
}

}  // namespace
}  // namespace scenes::test
