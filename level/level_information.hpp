#pragma once
// Everything about one level of the gameplay scene; level N is element N - 1 of the controller's
// list.

#include <vector>

#include "level/item_instantiate.hpp"
#include "level/level_reward.hpp"
#include "level/level_time.hpp"
#include "level/objectives.hpp"
#include "level/player_spawn.hpp"
#include "platform/engine/fwd.hpp"
#include "platform/engine/ref.hpp"

namespace game {

struct LevelInformation {
  // The level's content: shown for the level played, destroyed for every other.
  platform::Ref<platform::SceneObject> levelObject;
  PlayerSpawn primaryPlayer;
  bool enableLevelItems = false;
  std::vector<ItemInstantiate> levelItems;
  // In order; their count is the level's objective count.
  std::vector<Objectives> levelObjectives;
  LevelTime levelTimeSettings;
  // The reward tiers are paid when the level is won.
  bool giveReward = false;
  // Each tier is judged on its own, so several can pay for one win.
  std::vector<LevelReward> reward;
};

}  // namespace game
