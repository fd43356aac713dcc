// The character shop, reached from the main menu: its choice is the look the player wears.

#include "core/ownership.hpp"
#include "menus/character_selection.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/armory.hpp"
#include "scenes/common/run_services.hpp"
#include "scenes/common/screen_kit.hpp"
#include "scenes/menus/menu_tables.hpp"
#include "scenes/menus/screens.hpp"
#include "scenes/menus/shop_layout.hpp"

namespace scenes {

void buildCharacterShop(platform::Engine& engine) {
  ensureRunServices(engine);
  platform::SceneObject& root = screenCanvas(engine, std::string(kCharacterShopScene));
  auto& shop = root.addComponent<game::Character_Selection>();
  for (const game::CharacterSpecs& character : characterItems())
    shop.CharacterSpecsClass.push_back(character);
  // Continue goes on to the gun shop; back and home both return to the main menu it came from.
  const ShopWidgets widgets = buildShopScreen(
      shop, root,
      {.title = "CHOOSE YOUR LOOK",
       .itemNames = {"TROOPER", "DESERT", "JUNGLE", "ARCTIC", "NIGHT"},
       .prices = {characterItems()[0].Price, characterItems()[1].Price, characterItems()[2].Price,
                  characterItems()[3].Price, characterItems()[4].Price},
       .owned = game::characterOwned,
       .equipped = game::wornCharacter,
       .selectOperation = "btnSelectCharacter",
       .buyOperation = "BuyCharacter",
       .continueOperation = "next",
       .backOperation = "Back",
       .homeOperation = "Back",
       .rewardedOperation = "rewardedBtnFunction"});
  shop.CharacterPrice = *widgets.price;
  shop.CharacterImage = *widgets.picture;
  widgets.picture->setPicture(characterItems()[0].CharacterImage);
}

}  // namespace scenes
