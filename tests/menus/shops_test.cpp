// Both shops on the same cases: showing an item, selecting (kept whether owned or not), buying
// with enough and too few coins, the free item, stored ownership values the shop does not know,
// the interstitial on entering, and where each button leads.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/preferences.hpp"
#include "menus/character_selection.hpp"
#include "menus/gun_selection.hpp"
#include "menus/inapp_or_rewarded_script.hpp"
#include "platform/fade/scene_fade.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "tests/fixtures/gameplay_fixture.hpp"
#include "tests/menus/menu_test.hpp"

namespace game::test {
namespace {

// Runs one set of cases against the character shop and the gun shop, with a Shop row supplying
// everything that differs: scene and button paths, operation names, access to the stored values
// and the expected scene changes. A test boots the coin service, opens the shop, presses its
// buttons and compares the stored preferences with what the screen shows. Items run from 0 to 4,
// item 0 being the free one with no ownership flag. The two operation names serve calls that a
// button on the screen cannot make. Preferences live in the data folder, so they carry over a
// relaunch within a test.
struct Shop {
  std::string name;
  std::string scene;
  std::string root;
  std::string selectOp;
  std::string buyOp;
  // The stored selection and ownership of item i.
  std::function<int()> selection;
  std::function<int(int)> owned;
  std::function<void(int, int)> setOwned;
  bool interstitial;
  // Where btn_back, Back, btn_exit, LoadLoading and next lead, and whether they fade.
  std::array<std::pair<std::string, bool>, 5> changes;
};

// Item 0 has no stored flag and reads as 0, which keeps the item number equal to the array index.
// The index is not checked, so i must be 0 to 4.
int characterOwned(int i) {
  auto p = Preferences::Instance();
  return std::array{0, p->character1Unlock(), p->character2Unlock(), p->character3Unlock(),
                    p->character4Unlock()}[static_cast<std::size_t>(i)];
}
// Takes items 1 to 4 only; item 0 has no setter, and i - 1 would run outside the array.
void setCharacterOwned(int i, int v) {
  auto p = Preferences::Instance();
  // Getter and setter share a name, and the element type of this array picks the overload that
  // takes an int.
  std::array<void (Preferences::*)(int), 4> set = {
      &Preferences::character1Unlock, &Preferences::character2Unlock,
      &Preferences::character3Unlock, &Preferences::character4Unlock};
  ((*p).*set[static_cast<std::size_t>(i - 1)])(v);
}
int gunOwned(int i) {
  auto p = Preferences::Instance();
  return std::array{0, p->Gun1Unlock(), p->Gun2Unlock(), p->Gun3Unlock(),
                    p->Gun4Unlock()}[static_cast<std::size_t>(i)];
}
// Same range as setCharacterOwned(): item 1 uses slot 0 and item 4 uses slot 3.
void setGunOwned(int i, int v) {
  auto p = Preferences::Instance();
  std::array<void (Preferences::*)(int), 4> set = {
      &Preferences::Gun1Unlock, &Preferences::Gun2Unlock, &Preferences::Gun3Unlock,
      &Preferences::Gun4Unlock};
  ((*p).*set[static_cast<std::size_t>(i - 1)])(v);
}

// The selection is read through a lambda, so Preferences is first touched when a test asks for it
// and not while this global is being built. The five scene changes must keep the order of the ops
// list in EachButtonLeadsToItsScene.
const Shop kCharacterShop{"Character",
                          std::string(kCharacterShopScene),
                          "CharacterShop",
                          "btnSelectCharacter",
                          "BuyCharacter",
                          [] { return Preferences::Instance()->_CharacterID; },
                          characterOwned,
                          setCharacterOwned,
                          true,
                          {{{"LoadingScene", true},
                            {"MainMenu", false},
                            {"GunSelection", false},
                            {"GamePlay", true},
                            {"GunSelection", false}}}};

// Here btn_back and Back reach the same scene and differ only in the fade, so the flag is what
// tells the two buttons apart.
const Shop kGunShop{"Gun",
                    "GunSelection",
                    "GunShop",
                    "btnSelectGun",
                    "BuyGun",
                    [] { return Preferences::Instance()->GunId(); },
                    gunOwned,
                    setGunOwned,
                    false,
                    {{{"PlayerSelection", true},
                      {"PlayerSelection", false},
                      {"MainMenu", false},
                      {"LoadingScene", true},
                      {"GamePlay", false}}}};

class ShopTest : public MenuTest, public ::testing::WithParamInterface<Shop> {
 protected:
  const Shop& shop() { return GetParam(); }
  ShopHandles& handles() { return menuScreens().shop; }
  // boot() comes first because the purchase messages appear on the coin service's panel, which
  // lives in the boot scene and is kept across loads.
  void openShop() {
    boot();
    open(shop().scene);
  }
  // A failed ASSERT in a helper returns from the helper alone; the calling test goes on to its own
  // checks.
  void select(int item) {
    ASSERT_EQ(press(shop().root + "/Select" + std::to_string(item)),
              platform::PressOutcome::Pressed);
  }
  void buy() { ASSERT_EQ(press(shop().root + "/Buy/BtnBuy"), platform::PressOutcome::Pressed); }
  // The text alone is not enough, since an earlier message may still be in a hidden panel, so the
  // panel has to be showing as well.
  bool messageShows(std::string_view text) {
    return shown(coinService().messagePanel) && coinService().messageText->text() == text;
  }
  bool playShown() { return shown(handles().play); }
  bool buyShown() { return shown(handles().buy); }
  bool tagShown() { return shown(handles().priceTag); }
};

TEST_P(ShopTest, OnANewInstallTheFreeItemPlaysAndSelectingAnotherKeepsTheChoice) {
  openShop();
  EXPECT_TRUE(playShown());
  EXPECT_FALSE(buyShown());
  EXPECT_EQ(handles().picture->picture(), "item-0");
  select(2);
  EXPECT_EQ(shop().selection(), 2) << "kept although not owned";
  EXPECT_TRUE(tagShown());
  EXPECT_EQ(handles().price->text(), "200");
  EXPECT_TRUE(buyShown());
  EXPECT_FALSE(playShown());
  EXPECT_EQ(handles().picture->picture(), "item-2");
  EXPECT_FLOAT_EQ(handles().bars[0]->fillAmount(), 0.6f);
  EXPECT_FLOAT_EQ(handles().bars[1]->fillAmount(), 0.3f);
  EXPECT_FLOAT_EQ(handles().bars[2]->fillAmount(), 0.7f);
  EXPECT_FLOAT_EQ(handles().bars[3]->fillAmount(), 0.15f);
  select(0);
  EXPECT_TRUE(playShown());
  EXPECT_FALSE(tagShown());
}

TEST_P(ShopTest, OpenedAgainTheShopShowsTheItemTheMissionWillUse) {
  struct Case {
    int selected;
    bool owned;
    int shown;  // the owned selection, else the free item
  };
  // Owning item 3 brings it back on reopening, while selecting it unowned falls back to item 0,
  // though 3 remains the stored choice.
  for (const Case c : {Case{3, true, 3}, Case{3, false, 0}, Case{0, false, 0}}) {
    SCOPED_TRACE(std::to_string(c.selected) + (c.owned ? " owned" : " not owned"));
    relaunch();  // the same data folder: each case says what it owns
    // The flag is written both ways because ownership from the case before is still in the folder:
    // without the 0, the second case would still own item 3. Item 0 is skipped as it has no
    // setter.
    if (c.selected > 0)
      shop().setOwned(c.selected, c.owned ? 1 : 0);
    boot();
    open(shop().scene);
    select(c.selected);
    // Leaving and returning builds the shop afresh, so what it shows comes from the stored choice
    // and not from the press just made.
    open("MainMenu");
    open(shop().scene);
    EXPECT_EQ(engine().findComponent<ShopScreen>()->value, c.shown);
    EXPECT_EQ(handles().picture->picture(), "item-" + std::to_string(c.shown));
    EXPECT_TRUE(playShown()) << "what is shown is what plays";
    EXPECT_FALSE(tagShown());
    EXPECT_EQ(shop().selection(), c.selected) << "the stored choice itself stays";
  }
}

TEST_P(ShopTest, ThePicturePopsInToEightTenthsOverHalfASecond) {
  openShop();
  select(1);
  platform::SceneObject& picture = handles().picture->object();
  // Read before any frame has run: the press itself sets the scale to zero. The next checks fall
  // at 0.25 seconds, midway, and at 0.55, just past the end of the half second.
  EXPECT_EQ(picture.localScale(), platform::Vec3(0.0f));
  mark();
  runFor(0.25);
  EXPECT_GT(picture.localScale().x, 0.0f);
  EXPECT_LT(picture.localScale().x, 0.8f);
  runFor(0.3);
  EXPECT_EQ(picture.localScale(), platform::Vec3(0.8f));
}

TEST_P(ShopTest, BuyingWithExactlyThePriceOwnsTheItem) {
  openShop();
  // Item 3 costs 300, so this is the boundary where the coins just suffice and end at 0.
  setCoins(300);
  select(3);
  buy();
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(shop().owned(3), 1);
  EXPECT_TRUE(playShown());
  EXPECT_FALSE(buyShown());
  EXPECT_FALSE(tagShown());
  EXPECT_TRUE(messageShows("Successfully Purchased"));
  EXPECT_EQ(coinService().coinsText->text(), "0");
  // Owned for good: after a restart the item plays.
  relaunch();
  boot();
  open(shop().scene);
  select(3);
  EXPECT_TRUE(playShown());
}

TEST_P(ShopTest, TooFewCoinsOrTheFreeItemBuyNothing) {
  openShop();
  // One coin short of item 1's price of 100.
  setCoins(99);
  select(1);
  buy();
  EXPECT_EQ(coins(), 99);
  EXPECT_EQ(shop().owned(1), 0);
  EXPECT_TRUE(buyShown());
  EXPECT_TRUE(messageShows("You don't have enough coins"));

  // The panel is closed so that the last check needs a new message and cannot be met by the one
  // above.
  coinService().messagePanel->setActive(false);
  select(0);
  ShopScreen& screen = *engine().findComponent<ShopScreen>();
  // Invoked by name because the buy button is hidden for the free item. Its price of 0 is within
  // the 99 coins, so the refusal does not come from the balance.
  screen.invoke(shop().buyOp);
  EXPECT_EQ(coins(), 99);
  EXPECT_TRUE(messageShows("You don't have enough coins"));
}

TEST_P(ShopTest, AnOwnershipValueTheShopDoesNotKnowLeavesTheButtonsAsTheyWere) {
  openShop();
  setCoins(1000);
  // Ownership is normally 0 or 1. Selecting item 1 first leaves a known state on the screen, which
  // selecting item 2 then does not touch.
  shop().setOwned(2, 2);
  select(1);  // not owned: buy shown
  select(2);
  EXPECT_TRUE(buyShown());
  EXPECT_FALSE(playShown());
  EXPECT_EQ(handles().price->text(), "100") << "the price tag still shows item 1's price";
  buy();
  // The charge is item 2's own price, 1000 - 200 = 800, even though the tag still reads 100.
  EXPECT_EQ(coins(), 800) << "an item not owned can be bought";
  EXPECT_EQ(shop().owned(2), 1);
}

TEST_P(ShopTest, ANegativePriceOrAnUnknownItemChangesNothing) {
  openShop();
  setCoins(50);
  ShopScreen& screen = *engine().findComponent<ShopScreen>();
  // Just one of the two casts succeeds, depending on which shop is open, and item 4 gets its
  // negative price there.
  if (auto* c = dynamic_cast<Character_Selection*>(&screen))
    c->CharacterSpecsClass[4].Price = -100;
  if (auto* g = dynamic_cast<GunSelection*>(&screen))
    g->GunSpecsClass[4].Price = -100;
  select(4);
  buy();
  // Subtracting -100 would have raised the balance to 150, and 50 coins do exceed that price, so
  // the purchase must be refused for the price itself.
  EXPECT_EQ(coins(), 50);
  EXPECT_EQ(shop().owned(4), 0);
  // No button exists for item 9, hence the call by name; both the stored choice and the shown item
  // stay at 4.
  screen.invoke(shop().selectOp, 9);
  EXPECT_EQ(shop().selection(), 4);
  EXPECT_EQ(screen.value, 4);
}

TEST_P(ShopTest, EnteringAsksForAnInterstitialOnlyInTheCharacterShop) {
  boot();
  // The count is taken after boot(), so an ad shown during start-up is left out. The second that
  // boot() runs also covers the half second an ad needs to load.
  const int before = network().shows(AdSettings{}.interstitialID);
  open(shop().scene);
  EXPECT_EQ(network().shows(AdSettings{}.interstitialID) - before, shop().interstitial ? 1 : 0);
}

TEST_P(ShopTest, EachButtonLeadsToItsScene) {
  const char* ops[] = {"btn_back", "Back", "btn_exit", "LoadLoading", "next"};
  for (std::size_t i = 0; i < 5; ++i) {
    // The press leaves the shop, so each button gets a new run with the shop opened again.
    relaunch();
    openShop();
    ASSERT_EQ(press(shop().root + "/Btn_" + ops[i]), platform::PressOutcome::Pressed) << ops[i];
    const auto& [scene, fades] = shop().changes[i];
    // Checked before whenActive() runs frames, while a fade started by the press is still under
    // way.
    EXPECT_EQ(engine().system<platform::SceneFade>().isFading(), fades) << ops[i];
    EXPECT_GE(whenActive(scene, 3.0), 0.0) << ops[i] << " to " << scene;
  }
}

INSTANTIATE_TEST_SUITE_P(Shops, ShopTest, ::testing::Values(kCharacterShop, kGunShop),
                         [](const auto& param) { return param.param.name; });

}  // namespace
}  // namespace game::test
