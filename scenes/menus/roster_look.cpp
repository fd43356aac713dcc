/*
 * Redraws the roster's highlight, padlocks, name and price icon in one pass, Refresh. Buttons
 * reach it by name through the operations table; the late update calls it when the roster's
 * current player differs from shown_, the last one drawn.
 */
#include "scenes/menus/roster_look.hpp"

#include "core/ownership.hpp"
#include "menus/nyx_player_selection.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace scenes {

const platform::OperationTable& RosterLook::operations() const {
  static const platform::OperationTable table =
      platform::OperationTable().add("Refresh", &RosterLook::Refresh);
  return table;
}

// A purchase leaves currentPlayer as it was, so this check misses it; the padlock and price icon
// then change through the Refresh bound to BUY.
void RosterLook::onLateUpdate() {
  if (roster && roster->currentPlayer != shown_)
    Refresh();
}

void RosterLook::Refresh() {
  if (!roster)
    return;
  shown_ = roster->currentPlayer;
  for (int i = 0; i < kRosterPlayers; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (buttons[k])
      buttons[k]->setSelected(i == shown_);
    // The padlock sits on the name of every soldier still to buy.
    if (labels[k])
      labels[k]->setIcon(game::playerOwned(i) ? "soldier" : "lock");
  }
  const bool owned = game::playerOwned(shown_);
  if (name && shown_ >= 0 && shown_ < kRosterPlayers)
    name->setText(names[static_cast<std::size_t>(shown_)]);
  if (price)
    price->setIcon(owned ? "check" : "coin");
}

}  // namespace scenes
