#pragma once
// The one layout both shops share: the five items' cards along the bottom (each with its name and
// its price or state), the item on show's name and picture on the left, its four bars, price tag
// and state on the right, the buy and continue buttons under them, back and home at the top.

#include <array>
#include <string>
#include <string_view>

#include "platform/engine/fwd.hpp"
#include "platform/engine/log.hpp"
#include "platform/ui/fwd.hpp"

namespace game {
class ShopScreen;
}

namespace scenes {

struct ShopLayout {
  std::string_view title;
  std::array<std::string_view, 5> itemNames;
  std::array<int, 5> prices;
  // Ownership and the item the mission will use, for the cards' states.
  bool (*owned)(int item);
  int (*equipped)(platform::Log* log);
  std::string_view selectOperation;
  std::string_view buyOperation;
  // The continue button's operation and the top-left pair.
  std::string_view continueOperation;
  std::string_view backOperation;
  std::string_view homeOperation;
  std::string_view rewardedOperation;
};

// What the shop's own fields take.
struct ShopWidgets {
  platform::Text* price = nullptr;
  platform::Image* picture = nullptr;
};

// Lays the shop out on a new screen and fills the base's fields; the caller fills its own.
ShopWidgets buildShopScreen(game::ShopScreen& shop, platform::SceneObject& root,
                            const ShopLayout& layout);

}  // namespace scenes
