#pragma once
// Registers every scene the app can start in the engine's scene catalogue.

#include <string_view>

namespace platform {
class Engine;
}

namespace scenes {

// Where the game starts when no scene is asked for: the splash screen.
inline constexpr std::string_view kFirstScene = "SplashScreen";

struct CatalogueOptions {
  int benchMovers = 200;  // movers in the benchmark scene
};

// The screens named by the game's scene values sit at those values' build indices (0 to 9; 10 is
// the gameplay scene's); the loading screen, the character shop and "LevelSelection" follow at 11
// to 13, the five battlefields at 14 to 18, then the demo and the benchmark scene (19 and 20),
// and last the scenes outside the game's flow: the ad test screen "SampleScene", the
// demonstration camera scenes "Scene 1" and "Scene 2" and the ad test's splash card
// "AdTestSplash" (21 to 24).
void registerAll(platform::Engine& engine, const CatalogueOptions& options = {});

}  // namespace scenes
