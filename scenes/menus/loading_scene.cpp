// The loading screen before a mission: the mission's name and a tip while the gameplay scene is
// on its way.

#include <string>

#include "core/game_modes.hpp"
#include "core/nyx_game_manager.hpp"
#include "menus/loading_scen_script.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/run_services.hpp"
#include "scenes/common/screen_kit.hpp"
#include "scenes/menus/menu_tables.hpp"
#include "scenes/menus/screens.hpp"

namespace scenes {

void buildLoadingScene(platform::Engine& engine) {
  ensureRunServices(engine);
  platform::SceneObject& root = screenCanvas(engine, "LoadingScene");
  backdrop(root, "Backdrop", {0.04f, 0.05f, 0.04f, 1.0f}, "loading-backdrop");
  // What is being loaded, as the menus chose it.
  std::string mission = "MISSION " + std::to_string(game::Nyx_GameManager::Instance().currentLevel);
  const int mode = game::modeNumber();
  for (const MissionScreen& screen : missionScreens()) {
    if (screen.mode == mode)
      mission = std::string(screen.title) + " - " + mission;
  }
  label(root, "Mission", {260, 600, 1400, 120}, mission, 64);
  label(root, "Loading", {260, 420, 1400, 100}, "LOADING...", 48);
  label(root, "Tip", {260, 200, 1400, 80}, "Open your parachute early to land where you aim.", 32);
  root.addComponent<game::loadingScenScript>();
}

}  // namespace scenes
