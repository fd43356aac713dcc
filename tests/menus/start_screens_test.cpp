// The screens that frame the game: the splash screen that starts the run, the main menu (its
// start, the first-run gift, the banner, the splash ad, its buttons and the exit dialog), the
// loading screen, the advertising splash, the kept object and the demonstration cameras.

#include <gtest/gtest.h>

#include <string>

#include "core/nyx_game_manager.hpp"
#include "core/nyx_save_data.hpp"
#include "menus/inapp_or_rewarded_script.hpp"
#include "menus/nyx_main_menu.hpp"
#include "platform/ads/splash_ad_sdk.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/sound_source.hpp"
#include "platform/engine/app_services.hpp"
#include "platform/fade/scene_fade.hpp"
#include "platform/graphics/particle_effect.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/text.hpp"
#include "settings/nyx_settings.hpp"
#include "tests/fixtures/gameplay_fixture.hpp"
#include "tests/menus/menu_test.hpp"

namespace game::test {
namespace {

// Exercises the screens around the missions by opening a scene, pressing buttons by path and
// measuring when the next scene becomes active. Whether boot() comes first matters: with it the
// coin service and the ad manager exist, and without it a screen has to cope alone. Several tests
// first stop time and sound, then expect the opened screen to restore them. Upper limits on
// arrival times leave room for the frames of an asynchronous load. Tests that relaunch tell stored
// values from those that live for one run.
const std::string kBanner = AdSettings{}.bannerID;
const std::string kInterstitial = AdSettings{}.interstitialID;

class StartScreensTest : public MenuTest {
 protected:
  MainMenuScreen& menu() { return menuScreens().mainMenu; }
  // Gives a marker when there is no coin text, so that a comparison fails with a readable value
  // instead of following a null reference.
  std::string balanceShown() {
    return coinService().coinsText ? coinService().coinsText->text() : "<none>";
  }
  bool messageShows(std::string_view text) {
    return shown(coinService().messagePanel) && coinService().messageText->text() == text;
  }
  // The time scale at 0 and the sound paused, as the end of a mission leaves them.
  void freezeGame() {
    engine().time().setScale(0.0f);
    engine().system<platform::Audio>().setPaused(true);
  }
  // Both halves must be restored; a screen that resets only the time scale or only the sound still
  // counts as not running.
  bool running() {
    return engine().time().scale() == 1.0f && !engine().system<platform::Audio>().paused();
  }
};

TEST_F(StartScreensTest, TheSplashStartsTheRunAndLoadsTheMenuInTheBackgroundAfterItsWait) {
  freezeGame();
  // Makes sure that no save data exists yet, so that finding it below proves the splash screen
  // created it.
  EXPECT_FALSE(Nyx_SaveData::Instance().has_value());
  open("SplashScreen");
  EXPECT_TRUE(running());
  EXPECT_TRUE(Nyx_GameManager::Instance().initialized);
  ASSERT_TRUE(Nyx_SaveData::Instance().has_value());
  EXPECT_TRUE(std::filesystem::exists(dataFolder() / "SavedData.json"));
  // 2 s of wait, then an asynchronous load of a few frames.
  const double arrived = whenActive("MainMenu");
  // The lower limit proves the wait is not cut short. The upper one allows kAsyncFrames for the
  // load and two more frames for starting and switching.
  EXPECT_GE(arrived, 2.0);
  EXPECT_LE(arrived, 2.0 + (platform::SceneManager::kAsyncFrames + 2) * kMenuFrame);
}

TEST_F(StartScreensTest, OneRunLoadsTheSaveFileOnceWhicheverScreenComesFirst) {
  open("MainMenu");
  ASSERT_TRUE(Nyx_SaveData::Instance().has_value());
  Nyx_SaveData::Instance()->simpleLevels = 4;  // as if won meanwhile, not yet written
  open("SplashScreen");
  open("PlayerSelection");
  EXPECT_EQ(Nyx_SaveData::Instance()->simpleLevels, 4) << "a second load would have reset it";
  // The log gives a second proof: three screens were opened, yet the save was created a single
  // time.
  EXPECT_EQ(
      countLines("New Game Creation Successful --> " + (dataFolder() / "SavedData.json").string()),
      1u);
}

TEST_F(StartScreensTest, TheMainMenuStartsInItsOrderAndGivesTheFirstRunGiftOnce) {
  boot();
  // 30 coins plus the gift of 50 make the 80 expected below, while the text still reads 30 until
  // the gift is confirmed.
  setCoins(30);
  freezeGame();
  open("MainMenu");
  EXPECT_TRUE(running());
  EXPECT_TRUE(Nyx_GameManager::Instance().initialized);
  EXPECT_EQ(coins(), 80);
  EXPECT_EQ(Preferences::Instance()->FirstTimeReward(), 1);
  EXPECT_TRUE(messageShows("New User Reward 50 Coins"));
  EXPECT_EQ(balanceShown(), "30") << "the display was refreshed before the gift";
  EXPECT_TRUE(coinService().service->IsRewardedButton);
  ASSERT_NE(sdk().banner(kBanner), nullptr);
  EXPECT_TRUE(sdk().banner(kBanner)->shown);

  // OK celebrates the gift; the balance catches up a second later.
  ASSERT_EQ(press("CoinService/MessagePanel/BtnOk"), platform::PressOutcome::Pressed);
  // Time starts at the press on OK, so the second is measured from the confirmation and not from
  // the opening of the menu.
  mark();
  const double caughtUp = firstTime([&] { return balanceShown() == "80"; }, 3.0);
  EXPECT_NEAR(caughtUp, 1.0, 1.5 * kMenuFrame);

  // Coins and the FirstTimeReward mark both come back from storage here. Without the mark the
  // balance would be 130.
  relaunch();
  boot();
  open("MainMenu");
  EXPECT_EQ(coins(), 80) << "the gift is once per installation";
  EXPECT_FALSE(messageShows("New User Reward 50 Coins"));
}

TEST_F(StartScreensTest, WithAdsRemovedTheMenuAsksForNoBanner) {
  boot();
  Preferences::Instance()->Removeads(1);
  open("MainMenu");
  const platform::BannerState* banner = sdk().banner(kBanner);
  // Either outcome is accepted: a banner that was never requested, or one that exists but is not
  // shown.
  EXPECT_TRUE(banner == nullptr || !banner->shown);
}

TEST_F(StartScreensTest, TheMenuAsksForTheSplashAdOnEveryGuiPass) {
  boot();
  const int before = engine().system<platform::SplashAdSdk>().requests();
  open("MainMenu");
  engine().runFrames(9);
  // One request comes from opening the menu and nine from the frames run afterwards.
  EXPECT_EQ(engine().system<platform::SplashAdSdk>().requests() - before, 10);
}

TEST_F(StartScreensTest, WithoutAnAdManagerTheMenuSaysSoOnceForTheSplashAd) {
  // There is no boot() here, hence no ad manager. The splash ad is asked for on every pass, so an
  // unguarded message would appear more than twenty times.
  open("MainMenu");
  engine().runFrames(20);
  EXPECT_EQ(countLines("No ad manager is loaded; the splash advertisement was skipped"), 1u);
  EXPECT_EQ(countLines("No ad manager is loaded; the banner was skipped"), 1u);
}

TEST_F(StartScreensTest, TheScreensReapplyTheSoundSettingsOfARegisteredPanelAsTheyStart) {
  launch(MenuSetup{.withSounds = true});
  for (std::string_view screen : {"MainMenu", "SelectionFree", "PlayerSelection"}) {
    relaunch();
    open(kSettingsBootScene);
    // The panel must have registered itself in the boot scene, since the screens opened next reach
    // the settings through this instance.
    ASSERT_NE(Nyx_Settings::Instance(), nullptr);
    // Written to the save data only, not to the sound sources, so the 0.25 read later must have
    // been applied by the screen as it started.
    Nyx_SaveData::Instance()->musicVolume = 0.25f;
    Nyx_SaveData::Instance()->soundEnable = false;
    open(screen);
    MenuScreens& screens = menuScreens();
    ASSERT_TRUE(screens.music) << screen;
    EXPECT_FLOAT_EQ(screens.music->volume(), 0.25f) << screen;
    // Turning sound off switches off the effect object alone; the music object stays active and
    // follows its volume.
    EXPECT_TRUE(screens.music->object().activeSelf()) << screen;
    EXPECT_FALSE(screens.effect->object().activeSelf()) << screen;
  }
  // Without a registered panel nothing is applied.
  relaunch();
  // The splash screen creates the save data without registering a settings panel. The stored 0.25
  // then has no effect and the music keeps its volume of 1.
  open("SplashScreen");
  Nyx_SaveData::Instance()->musicVolume = 0.25f;
  open("MainMenu");
  EXPECT_FLOAT_EQ(menuScreens().music->volume(), 1.0f);
}

// One row for the button test: the object's name below Menu, the scene it leads to, and whether it
// goes through a fade.
struct MenuButton {
  std::string button;
  std::string scene;
  bool fades;
};

class MenuButtonTest : public StartScreensTest, public ::testing::WithParamInterface<MenuButton> {};

TEST_P(MenuButtonTest, LeadsToItsScene) {
  const MenuButton& row = GetParam();
  boot();
  open("MainMenu");
  ASSERT_EQ(press("Menu/" + row.button), platform::PressOutcome::Pressed);
  engine().runFrame();
  auto& fade = engine().system<platform::SceneFade>();
  EXPECT_EQ(fade.isFading(), row.fades);
  // Only the fading button keeps the menu up long enough to look at the fade's target and the
  // particle effect, so both are read before waiting for the scene.
  if (row.fades) {
    EXPECT_EQ(fade.targetScene(), row.scene);
    EXPECT_TRUE(menu().particle->isPlaying());
  }
  EXPECT_GE(whenActive(row.scene, 2.0), 0.0);
}

// The name generator cuts the four characters of "Btn_", so Btn_Play runs as Play. Names must stay
// unique within the suite after the cut.
INSTANTIATE_TEST_SUITE_P(Buttons, MenuButtonTest,
                         ::testing::Values(MenuButton{"Btn_btn_mode", "ModeSelection", false},
                                           MenuButton{"Btn_btn_start", "ModeSelection", false},
                                           MenuButton{"Btn_btn_weapon", "GunSelection", false},
                                           MenuButton{"Btn_Play", "ModeSelection", true}),
                         [](const auto& param) { return param.param.button.substr(4); });

TEST_F(StartScreensTest, TheLinksOpenTheirAddressesAndExitQuits) {
  boot();
  open("MainMenu");
  press("Menu/Btn_Privacy");
  press("Menu/Btn_RateUs");
  press("Menu/Btn_MoreGames");
  const auto& opened = engine().app().openedAddresses();
  // Stops the test when an address is missing, because the lines below index the list in the order
  // of the presses.
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[0], kPrivacyAddress);
  EXPECT_EQ(opened[1],
            "https://" + AdSettings{}.storeHost + "/store/apps/details?id=com.paradrop.commando");
  EXPECT_EQ(opened[2], AdSettings{}.moreFun);
  // Shows that none of the link buttons asks to quit, so the request seen at the end comes from
  // the dialog's Yes button.
  EXPECT_FALSE(engine().app().quitRequested());
  menu().menu->QuitBtnFunction();
  engine().runFrame();
  press("Menu/ExitDialog/BtnYes");
  EXPECT_TRUE(engine().app().quitRequested());
}

TEST_F(StartScreensTest, TheStoreAndRewardedButtonsReachTheCoinService) {
  boot();
  open("MainMenu");
  press("Menu/Btn_StoreButtonFunction");
  EXPECT_TRUE(shown(coinService().storePanel));
  press("Menu/Btn_rewardedBtnFunction");
  EXPECT_TRUE(coinService().service->IsRewardedButton) << "a video was ready and is showing";
}

TEST_F(StartScreensTest, TheExitDialogPopsInFromNothingEachTimeItOpens) {
  boot();
  open("MainMenu");
  platform::SceneObject& dialog = *menu().exitDialog;
  // The first round runs for 0.6 seconds and leaves the dialog at full size. The second opening
  // therefore proves that the scale is put back to 0 and not merely left there.
  for (int opening = 0; opening < 2; ++opening) {
    menu().menu->QuitBtnFunction();
    EXPECT_TRUE(dialog.activeInHierarchy());
    EXPECT_EQ(dialog.localScale(), platform::Vec3(0.0f)) << "opening " << opening;
    mark();
    runFor(0.25);
    EXPECT_GT(dialog.localScale().x, 0.0f);
    EXPECT_LT(dialog.localScale().x, 1.0f);
    if (opening == 0) {
      runFor(0.35);
      EXPECT_EQ(dialog.localScale(), platform::Vec3(1.0f));
    }
  }
}

TEST_F(StartScreensTest, TheLoadingScreenLoadsTheMissionFiveSecondsAfterItOpens) {
  // Time is stopped beforehand to show that the loading screen itself sets the scale back to 1.
  engine().time().setScale(0.0f);
  open(kLoadingScene);
  EXPECT_EQ(engine().time().scale(), 1.0f);
  const double arrived = whenActive("GamePlay", 8.0);
  EXPECT_GE(arrived, 5.0);
  EXPECT_LE(arrived, 5.0 + (platform::SceneManager::kAsyncFrames + 2) * kMenuFrame);
}

TEST_F(StartScreensTest, TheBackKeyDoesNothingOnTheMenuTheShopsAndTheLoadingScreen) {
  boot();
  for (std::string_view scene : {"MainMenu", "GunSelection", "CharacterShop", "LoadingScene"}) {
    open(scene);
    engine().system<platform::Input>().setHeld(platform::InputButton::Back, true);
    // The key is held for half a second, far less than the loading screen's 5 seconds, so that
    // screen is still active for its own reasons when checked.
    runFor(0.5);
    // Released before the next scene opens, so that each screen sees a new press.
    engine().system<platform::Input>().setHeld(platform::InputButton::Back, false);
    EXPECT_EQ(activeScene(), scene);
  }
}

TEST_F(StartScreensTest, TheAdSplashLeadsToTheAdTestSceneAndKeepsItsKeeper) {
  open(kSplashAdScene);
  // Taken before the scene changes. If the object were destroyed with its scene, the reference
  // would be empty afterwards and the assertion below would fail.
  const platform::Ref<platform::SceneObject> keeper = menuScreens().keeper;
  const double arrived = whenActive(kSampleScene, 7.0);
  EXPECT_NEAR(arrived, 5.0 + kMenuFrame, 1.5 * kMenuFrame);
  ASSERT_TRUE(keeper);
  EXPECT_NE(keeper->findChild("KeptChild"), nullptr);
}

TEST_F(StartScreensTest, TheDemonstrationCamerasFadeToEachOther) {
  open(kDemoScene1);
  ASSERT_EQ(press("Scene1/BtnOpen"), platform::PressOutcome::Pressed);
  EXPECT_EQ(engine().system<platform::SceneFade>().targetScene(), kDemoScene2);
  EXPECT_GE(whenActive(kDemoScene2, 3.0), 0.0);
  runFor(1.0);
  ASSERT_EQ(press("Scene2/BtnOpen"), platform::PressOutcome::Pressed);
  EXPECT_GE(whenActive(kDemoScene1, 3.0), 0.0);
}

}  // namespace
}  // namespace game::test
