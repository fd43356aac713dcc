#pragma once
// One payment of a reward tier: its kind and amount. Only coins are paid; any other kind is
// skipped.

#include <cstdint>

namespace game {

enum class LevelRewardType : std::int32_t { Coins = 0 };

struct LevelRewardInformation {
  LevelRewardType levelRewardType{};
  int rewardAmount = 0;
};

}  // namespace game
