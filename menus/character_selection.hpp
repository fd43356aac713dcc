#pragma once
// The character shop: five characters to look at, buy with coins and select. The selection is
// the look the player's body wears in missions (see CharacterLook).

#include <vector>

#include "menus/character_specs.hpp"
#include "menus/shop_screen.hpp"

namespace game {

class Character_Selection : public ShopScreen {
 public:
  // The shop of the current scene: the one created last, while it exists.
  static Character_Selection* _instance();

  std::vector<CharacterSpecs> CharacterSpecsClass;
  // Its parent object is the price tag.
  platform::Ref<platform::Text> CharacterPrice;
  platform::Ref<platform::Image> CharacterImage;

  void CharacterSpecsFunction(int Id);
  void CheckCharacterStatus(int id);
  void btnSelectCharacter(int CharacterID);
  void BuyCharacter();
  void CharacterBoughtFunction();

  const platform::OperationTable& operations() const override;

 protected:
  void onCreate() override;

  bool item(int id, Item& out) const override;
  platform::Text* priceText() const override { return CharacterPrice.get(); }
  platform::Image* picture() const override { return CharacterImage.get(); }
  int ownership(int id) const override;
  void setOwnership(int id) override;
  void storeSelection(int id) override;
  int ownedSelection() const override;
  const SceneChanges& sceneChanges() const override;
  std::string_view shopName() const override { return "Character_Selection"; }
  bool asksForInterstitial() const override { return true; }
};

}  // namespace game
