/*
 * Writes the shop's choice and ownership into the widgets it was given. Refresh does all the
 * writing, run by name through the operation table or by onLateUpdate when the shop's value
 * differs from the last one shown.
 */
#include "scenes/menus/shop_look.hpp"

#include "menus/shop_screen.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/theme.hpp"

namespace scenes {

const platform::OperationTable& ShopLook::operations() const {
  static const platform::OperationTable table =
      platform::OperationTable().add("Refresh", &ShopLook::Refresh);
  return table;
}

void ShopLook::onLateUpdate() {
  if (shop && shop->value != shown_)
    Refresh();
}

void ShopLook::Refresh() {
  if (!shop || owned == nullptr || equipped == nullptr)
    return;
  // Stored before the range check below, so an out-of-range value does not trigger a refresh every
  // frame.
  shown_ = shop->value;
  const int using_ = equipped(nullptr);
  for (int i = 0; i < kShopItems; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (cards[k])
      cards[k]->setSelected(i == shown_);
    if (!states[k])
      continue;
    platform::Text& t = *states[k];
    // Tested before ownership: with item 0 in use and item 2 on show, card 0 reads EQUIPPED while
    // card 2 is highlighted.
    if (i == using_) {
      t.setText("EQUIPPED");
      t.setIcon("check");
      t.setColor(theme::kGood);
    } else if (owned(i)) {
      t.setText("OWNED");
      t.setIcon({});
      t.setColor(theme::kInkMuted);
    } else {
      t.setText(std::to_string(prices[k]));
      t.setIcon("coin");
      t.setColor(theme::kAccent);
    }
  }
  // Out of range, no card is highlighted, and name and status keep their last text.
  if (shown_ < 0 || shown_ >= kShopItems)
    return;
  const auto k = static_cast<std::size_t>(shown_);
  if (name)
    name->setText(names[k]);
  if (status) {
    status->setText(shown_ == using_ ? "EQUIPPED: THE ONE YOU TAKE INTO THE MISSION"
                    : owned(shown_)  ? "OWNED: CONTINUE TO TAKE IT"
                                     : "NOT OWNED YET");
    status->setIcon(shown_ == using_ ? "check" : owned(shown_) ? "" : "lock");
  }
}

}  // namespace scenes
