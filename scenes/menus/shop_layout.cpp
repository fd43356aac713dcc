#include "scenes/menus/shop_layout.hpp"

#include "menus/shop_screen.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/button_shine.hpp"
#include "scenes/common/screen_kit.hpp"

namespace scenes {

ShopWidgets buildShopScreen(game::ShopScreen& shop, platform::SceneObject& root,
                            const ShopLayout& layout) {
  backdrop(root, "Backdrop", {0.12f, 0.10f, 0.09f, 1.0f}, "shop-backdrop");
  label(root, "Title", {460, 940, 1000, 110}, std::string(layout.title), 64);

  ShopWidgets widgets;
  auto& picture =
      placedChild(root, "Picture", {200, 300, 760, 560}).addComponent<platform::Image>();
  picture.setRaycastTarget(false);
  widgets.picture = &picture;

  const char* captions[] = {"DAMAGE", "RANGE", "ACCURACY", "MAGAZINE"};
  platform::Ref<platform::Image>* bars[] = {&shop.Damage, &shop.Range, &shop.Accuracy,
                                            &shop.MagzinSize};
  for (int i = 0; i < 4; ++i) {
    const float y = 780.0f - 90.0f * static_cast<float>(i);
    label(root, std::string(captions[i]) + "Caption", {1080, y, 300, 60}, captions[i], 32);
    *bars[i] = fillBar(root, std::string(captions[i]) + "Bar", {1400, y + 15, 420, 30});
  }
  // The free item is on show first, so the price tag starts hidden.
  platform::SceneObject& tag = placedChild(root, "PriceTag", {1080, 400, 740, 80});
  tag.setActive(false);
  auto& plate = tag.addComponent<platform::Image>();
  plate.setColor(kAccent);
  plate.setRaycastTarget(false);
  widgets.price = &label(tag, "PriceText", {0, 0, 740, 80}, "", 48);

  std::string buy(layout.buyOperation);
  platform::Button& buyButton = button(root, "BtnBuy", {1250, 240, 400, 120}, "BUY", shop, buy);
  addShine(buyButton);
  shop.BuyButton = buyButton.object();
  shop.PlayButton = button(root, "BtnContinue", {1250, 240, 400, 120}, "CONTINUE", shop,
                           std::string(layout.continueOperation))
                        .object();

  for (int i = 0; i < 5; ++i) {
    button(root, "Item" + std::to_string(i),
           {160.0f + 330.0f * static_cast<float>(i), 60, 300, 120},
           std::string(layout.itemNames[static_cast<std::size_t>(i)]), shop,
           std::string(layout.selectOperation), i);
  }
  button(root, "BtnBack", {60, 940, 260, 100}, "BACK", shop, std::string(layout.backOperation));
  button(root, "BtnHome", {340, 940, 260, 100}, "HOME", shop, std::string(layout.homeOperation));
  button(root, "BtnFreeCoins", {1540, 865, 320, 90}, "FREE COINS", shop,
         std::string(layout.rewardedOperation));
  return widgets;
}

}  // namespace scenes
