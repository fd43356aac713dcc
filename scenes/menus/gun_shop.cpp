// The gun shop: after the roster, the last stop before the loading screen.

#include "core/ownership.hpp"
#include "menus/gun_selection.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/armory.hpp"
#include "scenes/common/run_services.hpp"
#include "scenes/common/screen_kit.hpp"
#include "scenes/menus/screens.hpp"
#include "scenes/menus/shop_layout.hpp"

namespace scenes {

void buildGunShop(platform::Engine& engine) {
  ensureRunServices(engine);
  platform::SceneObject& root = screenCanvas(engine, "GunSelection");
  auto& shop = root.addComponent<game::GunSelection>();
  for (const game::GunSpecs& gun : gunItems())
    shop.GunSpecsClass.push_back(gun);
  // Continue goes through the loading screen; back returns to the roster, home to the menu.
  const ShopWidgets widgets =
      buildShopScreen(shop, root,
                      {.title = "CHOOSE YOUR GUN",
                       .itemNames = {"CARBINE", "SMG", "RIFLE", "MACHINE GUN", "SNIPER"},
                       .prices = {gunItems()[0].Price, gunItems()[1].Price, gunItems()[2].Price,
                                  gunItems()[3].Price, gunItems()[4].Price},
                       .owned = game::gunOwned,
                       .equipped = game::armedGun,
                       .selectOperation = "btnSelectGun",
                       .buyOperation = "BuyGun",
                       .continueOperation = "LoadLoading",
                       .backOperation = "btn_back",
                       .homeOperation = "btn_exit",
                       .rewardedOperation = "rewardedBtnFunction"});
  shop.GunPrice = *widgets.price;
  shop.GunImage = *widgets.picture;
  widgets.picture->setPicture(gunItems()[0].GunImage);
}

}  // namespace scenes
