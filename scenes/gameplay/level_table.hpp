#pragma once
// The missions of every mode as the gameplay scene's mission manager reads them (its `levDetails`):
// 13 missions per mode, each with its enemies, the player's ammunition, the bombs of the bomb mode
// and the coins a win pays. The gameplay scene's builder takes the rows of the chosen mode.

#include <string>
#include <vector>

#include "mission/level_details.hpp"
#include "scenes/common/content_sizes.hpp"

namespace scenes {

// The 13 rows of mode `mode` (1 free ... 5 expert); row L - 1 is mission L. A mode outside 1 to 5
// has no missions (an empty table, which the mission manager reports as it reads it).
std::vector<game::levelDetails> missionTable(int mode);

// What the level controller's record of mission `level` of `mode` asks for: the objective the
// heads-up display names, and the countdown in seconds (0 for a mission without one). Only the
// bomb mode runs against the clock. A mode or mission outside the tables has an empty objective
// and no countdown.
struct MissionOrders {
  std::string objective;
  int countdownSeconds = 0;
};
MissionOrders missionOrders(int mode, int level);

}  // namespace scenes
