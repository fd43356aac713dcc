#pragma once
// What the character shop and the gun shop share: five items shown one at a time with four
// statistic bars, a picture and a price; item 0 is free, items 1 to 4 are bought with coins.
// Ownership and the selection are preferences. Each shop names its own fields and operations and
// hands this base its data; the algorithms exist once, here.

#include <array>
#include <string>
#include <string_view>

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/fwd.hpp"

namespace game {

inline constexpr int kShopItems = 5;
inline constexpr int kFirstBoughtItem = 1;
inline constexpr int kLastBoughtItem = 4;
// The picture pops in to this scale over this long.
inline constexpr float kShopPictureScale = 0.8f;
inline constexpr double kShopPictureSeconds = 0.5;

class ShopScreen : public platform::Component {
 public:
  // The item on show. When the scene starts it is the item the mission will use (the stored
  // selection if it is owned, else item 0), so the shop never shows one gun while another is armed.
  int value = 0;
  // The price of the last purchase.
  int price = 0;
  platform::Ref<platform::SceneObject> PlayButton;
  platform::Ref<platform::SceneObject> BuyButton;
  platform::Ref<platform::Image> Damage;
  platform::Ref<platform::Image> Range;
  platform::Ref<platform::Image> Accuracy;
  platform::Ref<platform::Image> MagzinSize;

  void StatusIfNotBuy();
  void btn_back();
  void Back();
  void btn_exit();
  void LoadLoading();
  void next();
  void rewardedBtnFunction();
  void RewardedVideoFunction();

 protected:
  struct Item {
    float damage, range, accuracy, magazine;
    const std::string* picture;
    int price;
  };
  struct SceneChange {
    std::string_view scene;
    bool fade;
  };
  // By operation: btn_back, Back, btn_exit, LoadLoading, next.
  struct SceneChanges {
    SceneChange btnBack, back, btnExit, loadLoading, next;
  };

  // Item `id`, or none when the shop has no such record.
  virtual bool item(int id, Item& out) const = 0;
  virtual platform::Text* priceText() const = 0;
  virtual platform::Image* picture() const = 0;
  // The ownership preference of item 1 to 4.
  virtual int ownership(int id) const = 0;
  virtual void setOwnership(int id) = 0;
  virtual void storeSelection(int id) = 0;
  // The item the mission will use: the stored selection if it is owned, else item 0.
  virtual int ownedSelection() const = 0;
  virtual const SceneChanges& sceneChanges() const = 0;
  // For log lines: "Character_Selection" or "GunSelection".
  virtual std::string_view shopName() const = 0;
  virtual bool asksForInterstitial() const = 0;

  void onStart() override;

  void showItem(int id);
  void checkStatus();
  void select(int id);
  void buy();
  void bought();

 private:
  void change(const SceneChange& to);
  void showPriceTag(bool on);
};

}  // namespace game
