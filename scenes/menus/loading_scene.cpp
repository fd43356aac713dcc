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
  // What is being loaded, as the menus chose it, on the mode's own ground.
  const int mode = game::modeNumber();
  screenBackdrop(root, mode >= game::kFirstMode && mode <= game::kLastMode ? mode : 0);
  std::string modeName;
  for (const MissionScreen& screen : missionScreens()) {
    if (screen.mode == mode)
      modeName = std::string(screen.title);
  }
  label(root, "Mode", {260, 700, 1400, 70}, modeName, theme::Type::Caption);
  label(root, "Mission", {260, 560, 1400, 130},
        "MISSION " + std::to_string(game::Nyx_GameManager::Instance().currentLevel),
        theme::Type::Title);
  label(root, "Loading", {260, 460, 1400, 80}, "LOADING", theme::Type::Heading).setIcon("timer");
  platform::SceneObject& tip = panel(root, "TipPanel", {360, 150, 1200, 140});
  platform::Text& words = label(tip, "Tip", {40, 0, 1120, 140},
                                "Tip: every gun hits twice as hard or more in the head. "
                                "Aim for the head.",
                                theme::Type::Body);
  words.setIcon("info");
  root.addComponent<game::loadingScenScript>();
}

}  // namespace scenes
