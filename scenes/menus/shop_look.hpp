#pragma once
// What a shop shows at a glance beside the shop's own widgets: the name of the item on show, and
// on every item's card its state (its price, OWNED, or EQUIPPED: the one the mission will use),
// with the card of the item on show highlighted. Its Refresh, bound after each card's choice and
// after BUY, shows a choice or a purchase in the frame that made it; it also follows the item on
// show every frame, whatever changed it.

#include <array>
#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/fwd.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/fwd.hpp"
#include "scenes/common/content_sizes.hpp"

namespace game {
class ShopScreen;
}

namespace scenes {

class ShopLook : public platform::Component {
 public:
  platform::Ref<game::ShopScreen> shop;
  std::array<platform::Ref<platform::Button>, kShopItems> cards;
  std::array<platform::Ref<platform::Text>, kShopItems> states;
  std::array<std::string, kShopItems> names;
  std::array<int, kShopItems> prices{};
  platform::Ref<platform::Text> name;
  platform::Ref<platform::Text> status;
  // Whether item i is owned, and which item the mission will use.
  bool (*owned)(int item) = nullptr;
  int (*equipped)(platform::Log* log) = nullptr;

  // Reads ownership again (after a purchase).
  void Refresh();

  const platform::OperationTable& operations() const override;

 protected:
  void onLateUpdate() override;

 private:
  int shown_ = -1;
};

}  // namespace scenes
