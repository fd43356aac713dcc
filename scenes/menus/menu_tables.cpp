/*
 * Holds the one table of mission screens, from which the mode screen lays out its cards.
 */
#include "scenes/menus/menu_tables.hpp"

namespace scenes {

const std::array<MissionScreen, 5>& missionScreens() {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid. The mode screen uses mode - 1 as card position and array index, so modes must stay
  // within 1 to 5.
  static const std::array<MissionScreen, 5> screens = {{
      {1, game::Scenes::SelectionFree, "FREE MODE",
       "Clear the meadow at your own pace. No clock, no bombs."},
      {2, game::Scenes::SelectionSimple, "SIMPLE MODE",
       "A patrol holds the village. Drive it out, house by house."},
      {3, game::Scenes::SelectionKiller, "KILLER MODE",
       "Bombs are planted on the base. Defuse them all before the clock runs out."},
      {4, game::Scenes::SelectionHard, "HARD MODE",
       "A snowbound outpost, well defended. Keep to cover and pick your shots."},
      {5, game::Scenes::SelectionExpert, "EXPERT MODE",
       "The enemy's best soldiers, sharp-eyed and quick. Every shot counts."},
  }};
  return screens;
}

}  // namespace scenes
