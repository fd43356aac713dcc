#pragma once
// The builders of the screens around the missions, one per scene, and their registration in the
// scene catalogue.

#include "platform/engine/fwd.hpp"

namespace scenes {

struct MissionScreen;

void buildSplashScreen(platform::Engine& engine);
void buildMainMenu(platform::Engine& engine);
void buildModeSelection(platform::Engine& engine);
void buildMissionScreen(platform::Engine& engine, const MissionScreen& screen);
void buildPlayerSelection(platform::Engine& engine);
void buildCharacterShop(platform::Engine& engine);
void buildGunShop(platform::Engine& engine);
void buildLoadingScene(platform::Engine& engine);
void buildLevelSelection(platform::Engine& engine);

// The screens named by `Scenes` values at their values' build indices; the loading screen, the
// character shop and "LevelSelection" at firstExtraIndex, + 1 and + 2.
void registerMenuScenes(platform::Engine& engine, int firstExtraIndex);

// How many build indices registerMenuScenes takes from firstExtraIndex on.
inline constexpr int kExtraMenuScenes = 3;

}  // namespace scenes
