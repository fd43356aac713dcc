/*
 * Sets each tile's lock and done mark late in the frame, from the button's interactable state and
 * the save record's mission count.
 */
#include "scenes/menus/mission_tiles.hpp"

#include "core/game_modes.hpp"
#include "core/nyx_save_data.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/button.hpp"

namespace scenes {

void MissionTiles::onLateUpdate() {
  auto& record = game::Nyx_SaveData::Instance();
  // With no record or no count, open stays null: no tile shows as won, while the locks still
  // follow their buttons.
  const int* open = record ? game::unlockedLevels(*record, mode) : nullptr;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const Tile& tile = tiles[i];
    if (!tile.button)
      continue;
    const bool closed = !tile.button->interactable();
    // A count of N opens missions 1 to N: those before N are won.
    const bool won = open != nullptr && static_cast<int>(i) + 1 < *open;
    if (tile.lock && tile.lock->activeSelf() != closed)
      tile.lock->setActive(closed);
    // Closed outranks won, so the star and the lock are not shown together.
    if (tile.done && tile.done->activeSelf() != (won && !closed))
      tile.done->setActive(won && !closed);
  }
}

}  // namespace scenes
