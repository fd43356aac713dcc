#pragma once
// The one layout both shops share: the five items along the bottom, the picture on the left, the
// four bars and the price on the right, the buy and continue buttons under them, back and home at
// the top.

#include <array>
#include <string>
#include <string_view>

#include "platform/engine/fwd.hpp"
#include "platform/ui/fwd.hpp"

namespace game {
class ShopScreen;
}

namespace scenes {

struct ShopLayout {
  std::string_view title;
  std::array<std::string_view, 5> itemNames;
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
