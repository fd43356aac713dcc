#pragma once
// Forward declarations of the level controller and its records.

#include <cstdint>

namespace game {
struct Audio;
struct Dialogs;
struct PlayerSpawn;
struct PlayerInformation;
struct ItemInstantiate;
struct Objectives;
struct LevelFailReason;
struct Sounds;
struct LevelTime;
enum class LevelRewardType : std::int32_t;
struct LevelRewardInformation;
struct LevelReward;
struct LevelInformation;
struct LevelDebugging;
class Nyx_GameController;
}  // namespace game
