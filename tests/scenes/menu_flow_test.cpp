// The screens around the missions as a player meets them on a first launch, pressed through the
// automation driver: splash, the first-run gift on the main menu, a mode, its first mission, the
// roster, the gun shop and the loading screen, with the coins, preferences, save record and log
// checked on the way; the back key on the screens that poll it; and the game left alone.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/nyx_game_manager.hpp"
#include "core/preferences.hpp"
#include "core/scenes.hpp"
#include "menus/nyx_level_selection.hpp"
#include "platform/engine/address_opener.hpp"
#include "platform/engine/app_services.hpp"
#include "platform/engine/math.hpp"
#include "tests/scenes/game_session.hpp"

namespace scenes::test {
namespace {

// A fade covers for half a second, loads, and uncovers for another half.
constexpr double kFade = 1.2;

TEST(MenuFlow, FirstLaunchFromTheSplashToTheLoadingScreen) {
  GameSession game;
  ASSERT_TRUE(game.started);
  EXPECT_EQ(game.active(), "SplashScreen");
  game.step(1.0);
  EXPECT_EQ(game.active(), "SplashScreen") << "the splash stays its three seconds";
  std::vector<std::string> log = game.log();
  EXPECT_TRUE(contains(log, "New Game Creation Successful --> " +
                                (game.fresh.folder.path() / "SavedData.json").string()));

  // The main menu gives the first-run gift; the balance on screen catches up after OK.
  game.step(2.2);
  ASSERT_EQ(game.active(), "MainMenu");
  EXPECT_EQ(game.pref("coins"), 50);
  EXPECT_EQ(game.pref("firstTimeRewardInt"), 1);
  EXPECT_EQ(game.text("MessageText"), "New User Reward 50 Coins");
  EXPECT_EQ(game.text("CoinsText"), "0");
  EXPECT_EQ(game.ask({{"cmd", "press"}, {"widget", "BtnPlay"}})["error"],
            "widget \"BtnPlay\" is covered")
      << "the message covers the menu until OK";
  game.press("BtnOk");
  game.step(1.1);
  EXPECT_EQ(game.text("CoinsText"), "50");
  EXPECT_TRUE(game.widget("MessageText").is_null()) << "OK closes the message";

  // Play, then the simple mode.
  game.press("BtnPlay");
  game.step(kFade);
  ASSERT_EQ(game.active(), "ModeSelection");
  game.press("ModeSelection/Levels/2");
  game.step(kFade);
  ASSERT_EQ(game.active(), "SelectionSimple");
  EXPECT_EQ(game.pref("ModeSimple"), 2);
  EXPECT_EQ(game::Nyx_LevelSelection::ModeNum(), 1);

  // Only the first mission is open on a new save.
  EXPECT_TRUE(game.interactable("SelectionSimple/Levels/1"));
  EXPECT_FALSE(game.interactable("SelectionSimple/Levels/2"));
  EXPECT_TRUE(game.widget("SelectionSimple/Levels/2/Label").is_null())
      << "a closed mission hides its number";
  game.press("SelectionSimple/Levels/1");
  game.step(kFade);
  ASSERT_EQ(game.active(), "PlayerSelection");
  EXPECT_EQ(game::Nyx_GameManager::Instance().currentLevel, 1);
  EXPECT_TRUE(game::Nyx_GameManager::Instance().sessionStatus);

  // The first player is owned; the second costs more than the gift.
  EXPECT_EQ(game.text("Price"), "PURCHASED");
  game.press("Select1");
  EXPECT_EQ(game.text("Price"), "100");
  EXPECT_TRUE(game.widget("BtnPlay").is_null());
  game.press("BtnBuy");
  EXPECT_EQ(game.text("MessageText"), "You don't have enough coins");
  EXPECT_EQ(game.pref("coins"), 50);
  EXPECT_EQ(game.save()["player2Unlocked"], false);
  game.press("BtnOk");
  game.press("Select0");
  game.press("BtnPlay");
  game.step(kFade);
  ASSERT_EQ(game.active(), "GunSelection");
  EXPECT_EQ(game::Nyx_GameManager::Instance().currentPlayerIndex, 0);

  // The gun shop refuses a gun the player cannot afford and keeps the free one.
  EXPECT_TRUE(game.interactable("BtnContinue"));
  EXPECT_TRUE(game.widget("PriceText").is_null()) << "the free gun shows no price";
  game.press("Item2");
  EXPECT_EQ(game.text("PriceText"), "400");
  EXPECT_EQ(game.pref("gunid"), 2) << "selecting a gun stores it, owned or not";
  EXPECT_TRUE(game.widget("BtnContinue").is_null());
  game.press("BtnBuy");
  EXPECT_EQ(game.text("MessageText"), "You don't have enough coins");
  EXPECT_EQ(game.pref("coins"), 50);
  EXPECT_EQ(game.pref("gun2Unlock"), 0);
  game.press("BtnOk");
  game.press("Item0");
  EXPECT_EQ(game.pref("gunid"), 0);
  game.press("BtnContinue");
  game.step(kFade);
  ASSERT_EQ(game.active(), "LoadingScene");
  EXPECT_EQ(game.text("Mode") + " - " + game.text("Mission"), "SIMPLE MODE - MISSION 1");

  EXPECT_EQ(game.allErrors(), std::vector<std::string>{});
}

TEST(MenuFlow, APurchaseTheBalanceCoversIsMadeAndKept) {
  GameSession game(game::sceneName(game::Scenes::GunSelection));
  ASSERT_TRUE(game.started);
  game.step(0.1);
  // The gift's 50 coins and 100 of the first free missions buy the first gun exactly.
  game::Preferences::Instance()->Coins(150);
  game.press("Item1");
  EXPECT_EQ(game.text("PriceText"), "150");
  game.press("BtnBuy");
  EXPECT_EQ(game.text("MessageText"), "Successfully Purchased");
  EXPECT_EQ(game.pref("coins"), 0);
  EXPECT_EQ(game.pref("gun1Unlock"), 1);
  EXPECT_EQ(game.text("CoinsText"), "0");
  game.press("BtnOk");
  EXPECT_TRUE(game.interactable("BtnContinue"));
}

TEST(MenuFlow, TheMainMenuLeadsWhereItsButtonsSay) {
  struct Case {
    std::string button;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"BtnPlay", "ModeSelection"},
      {"BtnModes", "ModeSelection"},
      {"BtnGuns", "GunSelection"},
      {"BtnCharacters", "CharacterSelection"},
  };
  for (const Case& c : cases) {
    GameSession game(game::sceneName(game::Scenes::MainMenu));
    ASSERT_TRUE(game.started);
    game.step(0.1);
    game.press("BtnOk");  // the first-run gift's message
    game.press(c.button);
    game.step(kFade);
    EXPECT_EQ(game.active(), c.expected) << c.button;
    EXPECT_EQ(game.allErrors(), std::vector<std::string>{}) << c.button;
  }
}

// Keeps what it was given, as the system's opener would take it.
class KeptAddresses : public platform::AddressOpener {
 public:
  explicit KeptAddresses(std::vector<std::string>& kept) : kept_(kept) {}
  platform::OpenOutcome open(const std::string& address) override {
    kept_.push_back(address);
    return platform::OpenOutcome::Opened;
  }

 private:
  std::vector<std::string>& kept_;
};

TEST(MenuFlow, TheLinksHandTheirAddressesToTheOpenerOrSaySoOnScreen) {
  const std::vector<std::pair<std::string, std::string>> links = {
      {"BtnRateUs", "https://play.google.com/store/apps/details?id=com.paradrop.commando"},
      {"BtnMoreGames", "https://paradrop.example.com/more-games"},
      {"BtnPrivacy", "https://paradrop.example.com/privacy"},
  };
  // With the system's opener: each address goes to it as it is, and nothing covers the menu.
  {
    GameSession game(game::sceneName(game::Scenes::MainMenu));
    std::vector<std::string> handedOver;
    game.fresh.engine.app().setAddressOpener(std::make_unique<KeptAddresses>(handedOver));
    game.step(0.1);
    game.press("BtnOk");
    for (const auto& [button, address] : links) {
      game.press(button);
      EXPECT_EQ(handedOver.back(), address) << button;
      EXPECT_TRUE(game.interactable(button)) << "no message over the menu after " << button;
    }
    EXPECT_EQ(handedOver.size(), links.size());
    EXPECT_TRUE(contains(game.log(), "An address was handed to the system's opener"));
  }
  // Without one (a build that has none): each press says so on screen and in the log.
  for (const auto& [button, address] : links) {
    GameSession game(game::sceneName(game::Scenes::MainMenu));
    game.step(0.1);
    game.press("BtnOk");
    game.log();
    game.press(button);
    game.step(0.1);
    EXPECT_EQ(game.text("MessageText"), "This page cannot be opened here") << button;
    EXPECT_TRUE(
        contains(game.log(), "This platform has no opener for addresses; nothing was opened"))
        << button;
    EXPECT_EQ(game.fresh.engine.app().openedAddresses().back(), address);
    game.press("BtnOk");
    EXPECT_TRUE(game.interactable(button));
  }
}

TEST(MenuFlow, TheMainMenuPanelsOpenAndClose) {
  GameSession game(game::sceneName(game::Scenes::MainMenu));
  game.step(0.1);
  game.press("BtnOk");
  // The settings panel is there all along, closed; closing it writes the save file.
  EXPECT_FALSE(game.interactable("Quality"));
  game.press("BtnSettings");
  EXPECT_TRUE(game.interactable("Quality"));
  EXPECT_EQ(game.ask({{"cmd", "press"}, {"widget", "BtnPlay"}})["error"],
            "widget \"BtnPlay\" is covered");
  game.press("BtnCloseSettings");
  EXPECT_FALSE(game.interactable("Quality"));
  EXPECT_TRUE(game.interactable("BtnPlay"));
  // The exit dialog: NO closes it, YES quits.
  game.press("BtnQuit");
  game.step(0.6);
  game.press("BtnExitNo");
  EXPECT_TRUE(game.widget("BtnExitYes").is_null());
  EXPECT_FALSE(game.fresh.engine.app().quitRequested());
  game.press("BtnQuit");
  game.step(0.6);
  game.press("BtnExitYes");
  EXPECT_TRUE(game.fresh.engine.app().quitRequested());
}

TEST(MenuFlow, ASettingsDropdownIsChosenByTappingItsOption) {
  GameSession game(game::sceneName(game::Scenes::MainMenu));
  game.step(0.1);
  game.press("BtnOk");
  game.press("BtnSettings");
  EXPECT_EQ(game.text("Quality"), "Low") << "a new save's quality";
  game.press("Quality");
  std::vector<Json> rows;
  const Json reply = game.ask({{"cmd", "widgets"}});
  for (const Json& w : reply["widgets"]) {
    if (w["kind"] == "DropdownOption")
      rows.push_back(w);
  }
  ASSERT_EQ(rows.size(), 3u) << "the open list's options, as widgets";
  EXPECT_EQ(rows[0]["text"], "High");
  EXPECT_EQ(rows[0]["path"], game.widget("Quality")["path"].get<std::string>() + "/0");
  const Json& r = rows[0]["rect"];
  game.ask({{"cmd", "tap"},
            {"x", r[0].get<float>() + r[2].get<float>() / 2},
            {"y", r[1].get<float>() + r[3].get<float>() / 2}});
  game.step(1.0 / 60.0);
  EXPECT_EQ(game.text("Quality"), "High");
  EXPECT_TRUE(game.widget(rows[0]["path"].get<std::string>()).is_null()) << "the list closed";
  game.press("BtnCloseSettings");
  EXPECT_EQ(game.save()["qualityLevel"], 0);
}

TEST(MenuFlow, TheBackKeyLeavesOnlyTheScreensThatPollItOneScreenAPress) {
  struct Case {
    game::Scenes screen;
    std::string expected;  // the scene once the key was pressed, however long it was held
  };
  const std::vector<Case> cases = {
      {game::Scenes::ModeSelection, "MainMenu"},
      {game::Scenes::SelectionSimple, "ModeSelection"},
      {game::Scenes::SelectionKiller, "ModeSelection"},
      {game::Scenes::PlayerSelection, "ModeSelection"},
      // The main menu and the shops ignore it.
      {game::Scenes::MainMenu, "MainMenu"},
      {game::Scenes::GunSelection, "GunSelection"},
  };
  for (const Case& c : cases) {
    // A tap of one frame, and a press held for a second: the screen it lands on polls the key
    // too, and still goes nowhere.
    for (const double held : {1.0 / 60.0, 1.0}) {
      GameSession game(game::sceneName(c.screen));
      ASSERT_TRUE(game.started);
      game.step(0.5);
      game.back(true);
      game.step(held);
      game.back(false);
      game.step(0.1);
      EXPECT_EQ(game.active(), c.expected) << game::sceneName(c.screen) << " held " << held;
    }
  }
  GameSession loading("LoadingScene");
  loading.step(0.5);
  loading.back(true);
  loading.step(1.0);
  EXPECT_EQ(loading.active(), "LoadingScene");
}

TEST(MenuFlow, LeftAloneTheGameRestsOnTheMainMenu) {
  GameSession game;
  game.step(120.0);
  EXPECT_EQ(game.active(), "MainMenu");
  EXPECT_EQ(game.allErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace scenes::test

namespace scenes::test {
namespace {

// The coins fly by their transforms; on screen they must arrive where the coin display is.
TEST(MenuFlow, TheGiftsCoinsFlyOnScreenToTheCoinDisplay) {
  GameSession game;
  game.step(3.2);
  game.press("BtnOk");
  const auto centre = [](const Json& w) {
    return platform::Vec2(w["rect"][0].get<float>() + w["rect"][2].get<float>() / 2.0f,
                          w["rect"][1].get<float>() + w["rect"][3].get<float>() / 2.0f);
  };
  game.step(0.3);
  const Json icon = game.widget("CoinIcon");
  ASSERT_FALSE(icon.is_null());
  const Json early = game.widget("Coin0");
  ASSERT_FALSE(early.is_null()) << "the overlay is up";
  EXPECT_GT(glm::distance(centre(early), centre(icon)), 300.0f) << "it starts mid-screen";
  game.step(1.5);
  for (int i = 0; i < 5; ++i) {
    const Json coin = game.widget("Coin" + std::to_string(i));
    ASSERT_FALSE(coin.is_null()) << i;
    EXPECT_LT(glm::distance(centre(coin), centre(icon)), 1.0f) << "coin " << i;
  }
}

}  // namespace
}  // namespace scenes::test
