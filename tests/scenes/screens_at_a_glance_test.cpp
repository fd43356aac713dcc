// What the menus tell a player at a glance, through the real screens: how far each mode has come,
// which missions are won, open or locked, what each shop item costs or whether it is owned or
// equipped and which one is on show, and which soldiers are still to buy.

#include <gtest/gtest.h>

#include <string>

#include "core/game_modes.hpp"
#include "core/nyx_save_data.hpp"
#include "core/preferences.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "tests/scenes/game_session.hpp"
#include "tests/scenes/into_mission.hpp"

namespace scenes::test {
namespace {

// The shown object at `path`, or null.
platform::SceneObject* shownAt(GameSession& game, const std::string& path) {
  const auto slash = path.find('/');
  platform::SceneObject* base = game.fresh.engine.find(path.substr(0, slash));
  platform::SceneObject* o =
      base && slash != std::string::npos ? base->findChild(path.substr(slash + 1)) : base;
  return o != nullptr && o->activeInHierarchy() ? o : nullptr;
}

bool selected(GameSession& game, const std::string& path) {
  platform::SceneObject* o = shownAt(game, path);
  auto* b = o ? o->getComponent<platform::Button>() : nullptr;
  return b != nullptr && b->selected();
}

std::string iconOf(GameSession& game, const std::string& path) {
  platform::SceneObject* o = shownAt(game, path);
  auto* t = o ? o->getComponent<platform::Text>() : nullptr;
  return t ? t->icon() : "<none>";
}

// Past the splash and the first launch's gift, on the main menu.
void onTheMainMenu(GameSession& game) {
  game.step(3.2);
  game.press("BtnOk");
  game.step(0.5);
  ASSERT_EQ(game.active(), "MainMenu");
}

TEST(ScreensAtAGlance, TheModesSayHowFarThePlayerHasComeAndTheTilesWhatIsWonOpenOrLocked) {
  GameSession game;
  ASSERT_NO_FATAL_FAILURE(onTheMainMenu(game));
  // Two missions of the simple mode won: its first three are open.
  *game::unlockedLevels(*game::Nyx_SaveData::Instance(), 2) = 3;
  game.press("BtnPlay");
  game.step(kMenuFade);
  EXPECT_EQ(game.text("ModeSelection/Levels/1/Progress"), "0 OF 13 WON");
  EXPECT_EQ(game.text("ModeSelection/Levels/2/Progress"), "2 OF 13 WON");
  EXPECT_EQ(game.text("ModeSelection/Levels/3/About").substr(0, 5), "Bombs");
  game.press("ModeSelection/Levels/2");
  game.step(kMenuFade);
  ASSERT_EQ(game.active(), "SelectionSimple");
  struct Tile {
    int mission;
    bool number, locked, done;
  };
  for (const Tile t :
       {Tile{1, true, false, true}, Tile{2, true, false, true}, Tile{3, true, false, false},
        Tile{4, false, true, false}, Tile{13, false, true, false}}) {
    const std::string tile = "SelectionSimple/Levels/" + std::to_string(t.mission);
    EXPECT_EQ(shownAt(game, tile + "/Number") != nullptr, t.number) << t.mission;
    EXPECT_EQ(shownAt(game, tile + "/Locked") != nullptr, t.locked) << t.mission;
    EXPECT_EQ(shownAt(game, tile + "/Done") != nullptr, t.done) << t.mission;
  }
  // A closed tile still says which mission it is.
  EXPECT_EQ(game.text("SelectionSimple/Levels/4/Locked/LockedNumber"), "4");
}

TEST(ScreensAtAGlance, AShopsCardsShowPriceOwnedOrEquippedAndTheItemOnShow) {
  GameSession game;
  ASSERT_NO_FATAL_FAILURE(onTheMainMenu(game));
  game.press("BtnGuns");
  game.step(kMenuFade);
  ASSERT_EQ(game.active(), "GunSelection");
  EXPECT_EQ(game.text("GunSelection/Item0/ItemState"), "EQUIPPED");
  EXPECT_EQ(game.text("GunSelection/Item1/ItemState"), "150");
  EXPECT_EQ(iconOf(game, "GunSelection/Item1/ItemState"), "coin");
  EXPECT_TRUE(selected(game, "GunSelection/Item0"));
  EXPECT_EQ(game.text("ItemName"), "CARBINE");

  game.press("Item1");
  EXPECT_TRUE(selected(game, "GunSelection/Item1"));
  EXPECT_FALSE(selected(game, "GunSelection/Item0"));
  EXPECT_EQ(game.text("ItemName"), "SMG");
  EXPECT_EQ(game.text("Status"), "NOT OWNED YET");
  // Looked at, not bought: the carbine is still the one the mission takes.
  EXPECT_EQ(game.text("GunSelection/Item0/ItemState"), "EQUIPPED");

  game::Preferences::Instance()->Coins(1000);
  game.press("BtnBuy");
  game.press("BtnOk");
  EXPECT_EQ(game.text("GunSelection/Item1/ItemState"), "EQUIPPED");
  EXPECT_EQ(game.text("GunSelection/Item0/ItemState"), "OWNED");
}

TEST(ScreensAtAGlance, TheRosterLocksTheSoldiersStillToBuyAndMarksTheOneOnShow) {
  GameSession game;
  ASSERT_NO_FATAL_FAILURE(onTheMainMenu(game));
  game.press("BtnPlay");
  game.step(kMenuFade);
  game.press("ModeSelection/Levels/1");
  game.step(kMenuFade);
  game.press("SelectionFree/Levels/1");
  game.step(kMenuFade);
  ASSERT_EQ(game.active(), "PlayerSelection");
  EXPECT_EQ(iconOf(game, "PlayerSelection/Select0/Label"), "soldier");
  EXPECT_EQ(iconOf(game, "PlayerSelection/Select3/Label"), "lock");
  game.press("Select3");
  EXPECT_TRUE(selected(game, "PlayerSelection/Select3"));
  EXPECT_FALSE(selected(game, "PlayerSelection/Select0"));
  EXPECT_NE(shownAt(game, "PlayerSelection/Ticks/Tick3"), nullptr);
  EXPECT_EQ(shownAt(game, "PlayerSelection/Ticks/Tick0"), nullptr);
  EXPECT_NE(shownAt(game, "PlayerSelection/Lock"), nullptr) << "the lock by the price";
  EXPECT_EQ(game.text("SoldierName"), "Marksman");
  EXPECT_EQ(iconOf(game, "Price"), "coin");

  game::Preferences::Instance()->Coins(1000);
  game.press("BtnBuy");
  game.press("BtnOk");
  EXPECT_EQ(iconOf(game, "PlayerSelection/Select3/Label"), "soldier");
  EXPECT_EQ(shownAt(game, "PlayerSelection/Lock"), nullptr);
  EXPECT_EQ(iconOf(game, "Price"), "check");
}

}  // namespace
}  // namespace scenes::test
