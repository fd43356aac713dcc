/*
 * Fills the engine's scene catalogue, where each entry joins a name and a build index to the
 * function that builds the scene. Screens listed in the game's enumeration take their index from
 * it, and the rest are numbered from a start the caller gives. The caller must choose starts that
 * keep these ranges apart.
 */
#include <string>

#include "core/scenes.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_manager.hpp"
#include "scenes/menus/menu_tables.hpp"
#include "scenes/menus/screens.hpp"

namespace scenes {

void registerMenuScenes(platform::Engine& engine, int firstExtraIndex) {
  platform::SceneManager& catalogue = engine.scenes();
  // The enumeration's value is the build index, so reordering its entries renumbers the scenes.
  auto add = [&catalogue](game::Scenes scene, platform::SceneBuilder build) {
    catalogue.registerScene(game::sceneName(scene), static_cast<int>(scene), std::move(build));
  };
  add(game::Scenes::SplashScreen, buildSplashScreen);
  add(game::Scenes::MainMenu, buildMainMenu);
  add(game::Scenes::ModeSelection, buildModeSelection);
  // The lambda keeps a reference to the table's element, not a copy, so the table must live as
  // long as the catalogue can call the builder.
  for (const MissionScreen& screen : missionScreens())
    add(screen.scene, [&screen](platform::Engine& e) { buildMissionScreen(e, screen); });
  add(game::Scenes::GunSelection, buildGunShop);
  add(game::Scenes::PlayerSelection, buildPlayerSelection);
  catalogue.registerScene(std::string(game::kLoadingScene), firstExtraIndex, buildLoadingScene);
  catalogue.registerScene(std::string(kCharacterShopScene), firstExtraIndex + 1,
                          buildCharacterShop);
  catalogue.registerScene(std::string(game::kLevelSelectionScene), firstExtraIndex + 2,
                          buildLevelSelection);
}

void registerTestAndDemoScenes(platform::Engine& engine, int firstIndex) {
  platform::SceneManager& catalogue = engine.scenes();
  catalogue.registerScene(std::string(game::kSampleScene), firstIndex, buildSampleScene);
  catalogue.registerScene(std::string(game::kDemoScene1), firstIndex + 1, buildDemoScene1);
  catalogue.registerScene(std::string(game::kDemoScene2), firstIndex + 2, buildDemoScene2);
  catalogue.registerScene(std::string(kAdTestSplashScene), firstIndex + 3, buildAdTestSplash);
}

}  // namespace scenes
