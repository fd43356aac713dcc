#pragma once
// The gun shop: five guns to look at, buy with coins and select. The selected gun (preference
// GunId) is the one the player's weapon control arms in missions.

#include <vector>

#include "menus/gun_specs.hpp"
#include "menus/shop_screen.hpp"

namespace game {

class GunSelection : public ShopScreen {
 public:
  // The shop of the current scene: the one created last, while it exists.
  static GunSelection* _instance();

  std::vector<GunSpecs> GunSpecsClass;
  // Its parent object is the price tag.
  platform::Ref<platform::Text> GunPrice;
  platform::Ref<platform::Image> GunImage;

  void GunSpecsFunction(int Id);
  void CheckGunStatus(int id);
  void btnSelectGun(int GunId);
  void BuyGun();
  void GunBoughtFunction();

  const platform::OperationTable& operations() const override;

 protected:
  void onCreate() override;

  bool item(int id, Item& out) const override;
  platform::Text* priceText() const override { return GunPrice.get(); }
  platform::Image* picture() const override { return GunImage.get(); }
  int ownership(int id) const override;
  void setOwnership(int id) override;
  void storeSelection(int id) override;
  int ownedSelection() const override;
  const SceneChanges& sceneChanges() const override;
  std::string_view shopName() const override { return "GunSelection"; }
  bool asksForInterstitial() const override { return false; }
};

}  // namespace game
