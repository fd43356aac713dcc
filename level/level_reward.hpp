#pragma once
// One reward tier of a level. With a time range it pays only when the share of the level's time
// left at the win (whole percent, both bounds inclusive) lies within it; without, it always pays.

#include <vector>

#include "level/level_reward_information.hpp"

namespace game {

struct LevelReward {
  bool useTimeRange = false;
  int minimumTime = 0;
  int maximumTime = 0;
  std::vector<LevelRewardInformation> levelRewardInformation;
};

}  // namespace game
