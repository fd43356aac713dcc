#pragma once
// Forward declarations of the menu and coin-service components.

namespace game {
class InappOrRewardedScript;
class RewardedManager;
class Nyx_LevelSelection;
class MissionRewardApi;
}  // namespace game
