/*
 * Lays out the shop screen under the given root and wires it to the shop and to a ShopLook
 * component. Widgets the shop drives go into its own fields or the returned ShopWidgets; the name,
 * status and card states go to ShopLook, which writes their text. Buttons name their shop
 * operation by string, and the cards and BUY also run ShopLook's Refresh.
 */
#include "scenes/menus/shop_layout.hpp"

#include "menus/shop_screen.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/button_shine.hpp"
#include "scenes/common/screen_kit.hpp"
#include "scenes/common/theme.hpp"
#include "scenes/menus/shop_look.hpp"

namespace scenes {

// The layout's text is copied, so its views need only last through this call, but the owned and
// equipped function pointers are kept and called later.
ShopWidgets buildShopScreen(game::ShopScreen& shop, platform::SceneObject& root,
                            const ShopLayout& layout) {
  screenBackdrop(root);
  label(root, "Title", {560, 950, 800, 100}, std::string(layout.title), theme::Type::Title);
  auto& look = root.addComponent<ShopLook>();
  look.shop = shop;
  look.owned = layout.owned;
  look.equipped = layout.equipped;

  ShopWidgets widgets;
  look.name = label(root, "ItemName", {200, 800, 760, 90}, "", theme::Type::Heading);
  // The picture pops in on a frame of its own, in the middle of it whatever its scale.
  platform::SceneObject& frame = panel(root, "PictureFrame", {200, 230, 760, 560}, true);
  auto& picture = placedChild(frame, "Picture", {0, 0, 760, 560}).addComponent<platform::Image>();
  picture.setRaycastTarget(false);
  widgets.picture = &picture;

  const char* captions[] = {"DAMAGE", "RANGE", "ACCURACY", "MAGAZINE"};
  // Paired with captions by index: both arrays must keep the same order, or a bar would show
  // another stat.
  platform::Ref<platform::Image>* bars[] = {&shop.Damage, &shop.Range, &shop.Accuracy,
                                            &shop.MagzinSize};
  for (int i = 0; i < 4; ++i) {
    // Rows step down from 800 to 560 for the fourth; the bar's offset of 15 centres its height of
    // 30 in the caption's 60.
    const float y = 800.0f - 80.0f * static_cast<float>(i);
    label(root, std::string(captions[i]) + "Caption", {1080, y, 300, 60}, captions[i],
          theme::Type::Caption)
        .setAlign(platform::TextAlign::Left);
    *bars[i] = fillBar(root, std::string(captions[i]) + "Bar", {1400, y + 15, 420, 30});
  }
  // The free item is on show first, so the price tag starts hidden.
  platform::SceneObject& tag = placedChild(root, "PriceTag", {1250, 440, 400, 90});
  tag.setActive(false);
  auto& plate = tag.addComponent<platform::Image>();
  plate.setPicture("plate");
  plate.setColor(theme::kSurfaceSunk);
  plate.setRaycastTarget(false);
  widgets.price = &label(tag, "PriceText", {0, 0, 400, 90}, "", theme::Type::Heading);
  widgets.price->setIcon("coin");
  widgets.price->setColor(theme::kAccent);
  look.status = label(root, "Status", {1080, 350, 780, 60}, "", theme::Type::Caption);

  std::string buy(layout.buyOperation);
  platform::Button& buyButton =
      withIcon(primary(button(root, "BtnBuy", {1250, 220, 400, 110}, "BUY", shop, buy)), "coin");
  // By itself ShopLook notices only a changed shop value, so a purchase that leaves the value
  // alone reaches the cards through this binding.
  alsoBind(buyButton, look, "Refresh");
  addShine(buyButton);
  shop.BuyButton = buyButton.object();
  // Takes the same rectangle as BUY, so the two overlap whenever both are active.
  shop.PlayButton = withIcon(primary(button(root, "BtnContinue", {1250, 220, 400, 110}, "CONTINUE",
                                            shop, std::string(layout.continueOperation))),
                             "next")
                        .object();

  // The index is both the select operation's argument and the ShopLook slot, which keeps a card,
  // its name and its price on one item. Cards are 300 wide and start 330 apart, so the last spans
  // 1480 to 1780.
  for (int i = 0; i < 5; ++i) {
    const auto k = static_cast<std::size_t>(i);
    platform::Button& card = button(root, "Item" + std::to_string(i),
                                    {160.0f + 330.0f * static_cast<float>(i), 40, 300, 150}, "",
                                    shop, std::string(layout.selectOperation), i);
    label(card.object(), "ItemLabel", {0, 66, 300, 70}, std::string(layout.itemNames[k]),
          theme::Type::Button);
    look.states[k] = label(card.object(), "ItemState", {0, 14, 300, 50}, "", theme::Type::Caption);
    // The cards show the new choice in the frame that made it.
    alsoBind(card, look, "Refresh");
    look.cards[k] = card;
    look.names[k] = std::string(layout.itemNames[k]);
    look.prices[k] = layout.prices[k];
  }
  withIcon(
      button(root, "BtnBack", {60, 950, 240, 100}, "BACK", shop, std::string(layout.backOperation)),
      "back");
  withIcon(button(root, "BtnHome", {320, 950, 240, 100}, "HOME", shop,
                  std::string(layout.homeOperation)),
           "home");
  withIcon(button(root, "BtnFreeCoins", {1540, 860, 320, 90}, "FREE COINS", shop,
                  std::string(layout.rewardedOperation)),
           "gift");
  return widgets;
}

}  // namespace scenes
