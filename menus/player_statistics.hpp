#pragma once
// One entry of the roster: its statistics (bar fill amounts, 0 to 1), picture and price, and
// whether it is shown locked and is owned.

#include <string>

namespace game {

struct PlayerStatistics {
  std::string playerName;
  float Stamina = 0.0f;
  float Batch = 0.0f;
  float Aim = 0.0f;
  float Experience = 0.0f;
  std::string playerImage;
  bool locked = true;
  bool purchased = false;
  int coinsRequired = 0;
};

}  // namespace game
