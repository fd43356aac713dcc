#pragma once
// Forward declarations of the run state, preferences and save file types.

#include <cstdint>

namespace game {
enum class Scenes : std::int32_t;
class Nyx_GameManager;
class LevelControllerApi;
class ParachuteApi;
class SettingsPanelApi;
class Preferences;
class Nyx_SaveData;
class Nyx_LoadSaved;
struct SaveFileCheck;
struct SaveFileFaults;
}  // namespace game
