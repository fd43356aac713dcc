/*
 * Runs a shop screen whose data comes from a derived class through virtual calls, while selection,
 * buttons and purchases are handled here. The shared state is value: onStart and select set it,
 * showItem then draws the bars and picture, and checkStatus sets the buttons and price tag. buy
 * acts on the item value names. Ownership is read back through ownership() and not cached, so
 * checkStatus has to run after a change to value or to ownership.
 */
#include "menus/shop_screen.hpp"

#include <string>

#include "ads/ad_mediation_manager.hpp"
#include "core/coins.hpp"
#include "core/preferences.hpp"
#include "menus/inapp_or_rewarded_script.hpp"
#include "menus/nyx_player_selection.hpp"
#include "menus/screen_services.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/tweens.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace game {

namespace {

void fill(const platform::Ref<platform::Image>& bar, float amount) {
  if (bar)
    bar->setFillAmount(amount);
}

void show(const platform::Ref<platform::SceneObject>& object, bool on) {
  if (object)
    object->setActive(on);
}

}  // namespace

void ShopScreen::onStart() {
  show(PlayButton, true);
  show(BuyButton, false);
  time().setScale(1.0f);
  Item unused{};
  const int armed = ownedSelection();
  // item() serves only as a probe here and its output is dropped. If ownedSelection() gives 3 but
  // the shop has no record 3, value becomes 0.
  value = item(armed, unused) ? armed : 0;
  showItem(value);
  checkStatus();
  if (asksForInterstitial()) {
    if (AdMediationManager* ads = adManagerFor("the shop's interstitial"))
      ads->ShowInterstitial();
  }
}

void ShopScreen::showItem(int id) {
  Item shown{};
  if (!item(id, shown)) {
    log().error(std::string(shopName()) + " has no item " + std::to_string(id) +
                "; nothing new is shown");
    return;
  }
  platform::Image* image = picture();
  // Has to precede the growth tween below, because it ends the tweens running on the picture and
  // would end that one too.
  if (image != nullptr)
    shrinkAtOnce(*this, image->object());
  fill(Damage, shown.damage);
  fill(Range, shown.range);
  fill(Accuracy, shown.accuracy);
  fill(MagzinSize, shown.magazine);
  if (image != nullptr) {
    image->setPicture(*shown.picture);
    tween().scale(image->object(), platform::Vec3(kShopPictureScale), kShopPictureSeconds);
  }
}

void ShopScreen::showPriceTag(bool on) {
  platform::Text* text = priceText();
  if (text == nullptr)
    return;
  // Switches the text's parent when there is one, so whatever else sits under that parent appears
  // and disappears with the price.
  platform::SceneObject& tag = text->object().parent() ? *text->object().parent() : text->object();
  tag.setActive(on);
}

void ShopScreen::checkStatus() {
  // Item 0 is free, so its ownership is not looked up; ownership() is defined for items 1 to 4
  // only.
  if (value == 0) {
    bought();
    return;
  }
  if (value < kFirstBoughtItem || value > kLastBoughtItem)
    return;
  const int owned = ownership(value);
  if (owned == 1) {
    bought();
  } else if (owned == 0) {
    Item shown{};
    if (platform::Text* text = priceText(); text != nullptr && item(value, shown))
      text->setText(std::to_string(shown.price));
    showPriceTag(true);
    StatusIfNotBuy();
  }
  // Any other stored value is no state the shop knows; the buttons stay as they are.
}

void ShopScreen::StatusIfNotBuy() {
  show(BuyButton, true);
  show(PlayButton, false);
}

void ShopScreen::bought() {
  show(BuyButton, false);
  show(PlayButton, true);
  showPriceTag(false);
}

void ShopScreen::select(int id) {
  Item unused{};
  if (!item(id, unused)) {
    log().error(std::string(shopName()) + " has no item " + std::to_string(id) +
                "; the selection stays as it was");
    return;
  }
  value = id;
  // Stored whether or not the item is owned. Picking an unowned item 2 stores 2, yet
  // ownedSelection() answers 0 at the next start unless item 2 has been bought by then.
  storeSelection(id);
  showItem(id);
  checkStatus();
}

void ShopScreen::buy() {
  // May be null; the purchase below goes through all the same, only without the coin refresh and
  // the message.
  InappOrRewardedScript* coins = coinServiceFor(*this, "the purchase message");
  const int v = value;
  Item shown{};
  auto prefs = Preferences::Instance();
  if (v >= kFirstBoughtItem && v <= kLastBoughtItem && item(v, shown) && shown.price < 0) {
    // Buying at a negative price would pay the player for it.
    log().error(std::string(shopName()) + " item " + std::to_string(v) + " has a negative price (" +
                std::to_string(shown.price) + "); it cannot be bought");
    return;
  }
  if (v >= kFirstBoughtItem && v <= kLastBoughtItem && item(v, shown) &&
      prefs->Coins() >= shown.price) {
    price = shown.price;
    // The check above lets an exact balance through: 300 coins at a price of 300 leaves 0.
    changeCoins(-static_cast<std::int64_t>(price));
    // Must come before checkStatus, which reads the ownership back and would otherwise offer the
    // item for sale again.
    setOwnership(v);
    checkStatus();
    if (coins != nullptr) {
      coins->ShowCoins();
      coins->PurchasesPanelTextShow(std::string(kPurchasedMessage));
    }
    return;
  }
  if (coins != nullptr)
    coins->PurchasesPanelTextShow(std::string(kNotEnoughCoinsMessage));
}

void ShopScreen::change(const SceneChange& to) {
  if (to.fade)
    fadeToScene(*this, std::string(to.scene));
  else
    loadSceneNow(*this, to.scene);
}

void ShopScreen::btn_back() {
  change(sceneChanges().btnBack);
}

void ShopScreen::Back() {
  change(sceneChanges().back);
}

void ShopScreen::btn_exit() {
  change(sceneChanges().btnExit);
}

void ShopScreen::LoadLoading() {
  change(sceneChanges().loadLoading);
}

void ShopScreen::next() {
  change(sceneChanges().next);
}

void ShopScreen::rewardedBtnFunction() {
  if (InappOrRewardedScript* coins = coinServiceFor(*this, "the rewarded-video button"))
    coins->RewardedbtnFunction();
}

void ShopScreen::RewardedVideoFunction() {
  rewardedBtnFunction();
}

}  // namespace game
