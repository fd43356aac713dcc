// The roster: how each player shows, buying with its coin checks, choosing and playing, the
// check marks and picture, and leaving the screen.

#include <gtest/gtest.h>

#include <string>

#include "core/nyx_game_manager.hpp"
#include "core/nyx_save_data.hpp"
#include "menus/inapp_or_rewarded_script.hpp"
#include "menus/nyx_player_selection.hpp"
#include "platform/engine/tween_animation.hpp"
#include "platform/fade/scene_fade.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "tests/fixtures/gameplay_fixture.hpp"
#include "tests/menus/menu_test.hpp"

namespace game::test {
namespace {

// Opens the roster with its services running and drives it through button paths or direct calls.
// The accessors go through menuScreens() every time, so they still point at the right screen after
// a relaunch, but they are usable only once the roster scene has been built.
class RosterTest : public MenuTest {
 protected:
  RosterScreen& screen() { return menuScreens().roster; }
  Nyx_PlayerSelection& roster() { return *screen().roster; }
  // The boot scene comes first because buying reports through the coin service, which that scene
  // creates.
  void openRoster() {
    boot();
    open("PlayerSelection");
  }
  // A failed ASSERT in a helper leaves only the helper; the calling test carries on with the
  // player shown before.
  void select(int player) {
    ASSERT_EQ(press("Roster/Select" + std::to_string(player)), platform::PressOutcome::Pressed);
  }
  // Both parts are needed: a hidden panel can still hold the text of an earlier message.
  bool messageShows(std::string_view text) {
    return shown(coinService().messagePanel) && coinService().messageText->text() == text;
  }
  // Reads the file from disk, so it proves what was saved and not just what is in memory.
  std::string saveText() { return platform::test::readBytes(dataFolder() / "SavedData.json"); }
};

TEST_F(RosterTest, OnANewSaveOnlyTheFirstPlayerIsOwned) {
  openRoster();
  for (int player = 0; player < kRosterSize; ++player) {
    select(player);
    // Player 0 has a price of 0, yet the label must read "PURCHASED" and not "0".
    const bool owned = player == 0;
    EXPECT_EQ(screen().price->text(), owned ? "PURCHASED" : std::to_string(100 * player))
        << "player " << player;
    EXPECT_EQ(shown(screen().play->object()), owned) << "player " << player;
    EXPECT_EQ(screen().play->interactable(), owned) << "player " << player;
    EXPECT_EQ(shown(screen().lock), !owned) << "player " << player;
    EXPECT_EQ(shown(screen().buy), !owned) << "player " << player;
    EXPECT_EQ(roster().players[static_cast<std::size_t>(player)].locked, !owned);
  }
}

TEST_F(RosterTest, ShowingAPlayerFillsTheBarsMarksItsTickAndPopsItsPicture) {
  openRoster();
  // Opening the screen may already have played the animation, so the test compares with this count
  // instead of a fixed number.
  const int replays = screen().tickAnimation->timesPlayed();
  select(3);
  const PlayerStatistics& p = roster().players[3];
  EXPECT_FLOAT_EQ(screen().bars[0]->fillAmount(), p.Stamina);
  EXPECT_FLOAT_EQ(screen().bars[1]->fillAmount(), p.Batch);
  EXPECT_FLOAT_EQ(screen().bars[2]->fillAmount(), p.Aim);
  EXPECT_FLOAT_EQ(screen().bars[3]->fillAmount(), p.Experience);
  EXPECT_EQ(screen().picture->picture(), "player-3");
  for (int i = 0; i < kRosterSize; ++i)
    EXPECT_EQ(shown(screen().ticks[static_cast<std::size_t>(i)]), i == 3) << "tick " << i;
  EXPECT_EQ(screen().tickAnimation->timesPlayed(), replays + 1)
      << "the mark's nearest animation is created afresh";
  platform::SceneObject& picture = screen().picture->object();
  // No frame has run since the press, so the picture is still at the start of its growth. It must
  // be partly grown after 0.25 seconds and full size by 0.55.
  EXPECT_EQ(picture.localScale(), platform::Vec3(0.0f));
  mark();
  runFor(0.25);
  EXPECT_GT(picture.localScale().x, 0.0f);
  EXPECT_LT(picture.localScale().x, 1.0f);
  runFor(0.3);
  EXPECT_EQ(picture.localScale(), platform::Vec3(1.0f));
}

TEST_F(RosterTest, BuyingWithExactlyThePriceLeavesNothingAndIsKeptInTheSaveFile) {
  openRoster();
  // Exactly the price of player 3, 100 * 3, so the check has to accept an equal balance. Save
  // fields count from one: players[3] is player4Unlocked.
  setCoins(300);
  select(3);
  ASSERT_EQ(press("Roster/Buy"), platform::PressOutcome::Pressed);
  EXPECT_EQ(coins(), 0);
  EXPECT_TRUE(Nyx_SaveData::Instance()->player4Unlocked);
  EXPECT_TRUE(roster().players[3].purchased);
  EXPECT_EQ(screen().price->text(), "PURCHASED");
  EXPECT_TRUE(shown(screen().play->object()));
  EXPECT_FALSE(shown(screen().buy));
  EXPECT_TRUE(messageShows("Successfully Purchased"));
  EXPECT_EQ(coinService().coinsText->text(), "0");
  EXPECT_NE(saveText().find("\"player4Unlocked\": true"), std::string::npos);

  // Leaving and coming back shows it owned, from the save record.
  relaunch();
  // The new engine has no services yet and shares only the data folder with the old one, so
  // ownership can come from nothing but the file.
  boot();
  open("PlayerSelection");
  select(3);
  EXPECT_EQ(screen().price->text(), "PURCHASED");
}

TEST_F(RosterTest, OneCoinShortOrThePlayerOwnedFromTheStartBuysNothing) {
  openRoster();
  setCoins(199);
  select(2);
  press("Roster/Buy");
  EXPECT_EQ(coins(), 199);
  EXPECT_FALSE(Nyx_SaveData::Instance()->player3Unlocked);
  EXPECT_TRUE(messageShows("You don't have enough coins"));
  EXPECT_EQ(screen().price->text(), "200");

  // The refusal above is still on show; unless it is hidden first, the last check could not tell
  // whether a new message appeared.
  coinService().messagePanel->setActive(false);
  select(0);
  // Called directly because the buy button is hidden for an owned player.
  roster().PurchasePlayer();
  EXPECT_EQ(coins(), 199);
  EXPECT_FALSE(shown(coinService().messagePanel));
}

TEST_F(RosterTest, ANegativePriceIsRefusedRatherThanPaidOut) {
  openRoster();
  setCoins(10);
  // A bare balance check would let this through, since 10 is more than -500, and subtracting the
  // price would raise the balance to 510.
  roster().players[5].coinsRequired = -500;
  select(5);
  roster().PurchasePlayer();
  EXPECT_EQ(coins(), 10);
  EXPECT_FALSE(Nyx_SaveData::Instance()->player6Unlocked);
  EXPECT_EQ(countLines("Player 5 has a negative price (-500); it cannot be bought"), 1u);
}

TEST_F(RosterTest, AnUnknownPlayerIsALineAndTheShownPlayerStays) {
  openRoster();
  select(2);
  // The roster has players 0 to 6 and no button for 9, so the operation is called directly.
  roster().btnSelectPlayer(9);
  EXPECT_EQ(roster().currentPlayer, 2);
  EXPECT_EQ(countLines("Nyx_PlayerSelection.players has no player 9; player 2 stays on show"), 1u);
}

TEST_F(RosterTest, PlayRecordsTheShownPlayerAndFadesToTheGunShop) {
  openRoster();
  // Set before the selection, which is when the screen works out whether Play is available.
  // players[4] goes with player5Unlocked.
  Nyx_SaveData::Instance()->player5Unlocked = true;
  select(4);
  ASSERT_TRUE(screen().play->interactable());
  ASSERT_EQ(press("Roster/Play"), platform::PressOutcome::Pressed);
  EXPECT_EQ(Nyx_GameManager::Instance().currentPlayerIndex, 4);
  EXPECT_TRUE(Nyx_GameManager::Instance().sessionStatus);
  // Checked before another frame runs: the press only starts the fade, and the scene changes some
  // frames later.
  EXPECT_EQ(engine().system<platform::SceneFade>().targetScene(), "GunSelection");
  EXPECT_GE(whenActive("GunSelection", 3.0), 0.0);
}

TEST_F(RosterTest, BackFadesAndTheBackKeyLoadsThePreviousScene) {
  openRoster();
  press("Roster/BtnBack");
  EXPECT_TRUE(engine().system<platform::SceneFade>().isFading());
  EXPECT_GE(whenActive("MainMenu", 3.0), 0.0);
  runFor(1.0);
  open("PlayerSelection");
  engine().system<platform::Input>().setHeld(platform::InputButton::Back, true);
  // Time counts from open(), so the tolerance of half a frame accepts only the second frame, about
  // 0.033 seconds in. That leaves no room for a fade like the one the on-screen button starts.
  EXPECT_NEAR(whenActive("MainMenu", 1.0), 2 * kMenuFrame, 0.5 * kMenuFrame);
}

}  // namespace
}  // namespace game::test
