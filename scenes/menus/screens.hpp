#pragma once
// The builders of the screens around the missions, one per scene, and their registration in the
// scene catalogue.

#include <string_view>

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
void buildSampleScene(platform::Engine& engine);
void buildAdTestSplash(platform::Engine& engine);
void buildDemoScene1(platform::Engine& engine);
void buildDemoScene2(platform::Engine& engine);

// The screens named by `Scenes` values at their values' build indices; the loading screen, the
// character shop and "LevelSelection" at firstExtraIndex, + 1 and + 2.
void registerMenuScenes(platform::Engine& engine, int firstExtraIndex);

// How many build indices registerMenuScenes takes from firstExtraIndex on.
inline constexpr int kExtraMenuScenes = 3;

// The way into the ad test screen: a card that holds the splash routine and opens "SampleScene"
// 5 seconds after it starts. Nothing in the game's flow leads here; a tester starts it by name.
inline constexpr std::string_view kAdTestSplashScene = "AdTestSplash";

// The scenes outside the game's flow: the ad test screen "SampleScene", the two demonstration
// camera scenes "Scene 1" and "Scene 2", and the ad test's splash card, at firstIndex to
// firstIndex + 3 in that order.
void registerTestAndDemoScenes(platform::Engine& engine, int firstIndex);

// How many build indices registerTestAndDemoScenes takes from firstIndex on.
inline constexpr int kTestAndDemoScenes = 4;

}  // namespace scenes
